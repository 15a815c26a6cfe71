#pragma once
// A slider: a value inside [minValue, maxValue] that a drag along the widget sets. Every change
// of the value, also one made by code, fires onValueChanged; setting the value it already has
// fires nothing.
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENUM_INFO(SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
          {"TopToBottom", 3})

class Slider final : public Selectable {
  COMPONENT(Slider)
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  EventList onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  // A range change keeps the value inside the new range (and fires when that moves it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  // NaN is ignored.
  void SetValue(float v);
  // 0..1 from minValue to maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // A key or D-pad push in `direction` (screen axes, y up): along the slider it moves the
  // value a tenth of the range (one, for whole numbers) toward that end and says true; across
  // it, or while not interactable, it does nothing and says false.
  bool Step(Vector2 direction);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override { dragging_ = false; }
  void OnDisable() override { dragging_ = false; }

 private:
  float Constrain(float v) const;
  void FollowPointer(const PointerEvent& e);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  bool dragging_ = false;
};
