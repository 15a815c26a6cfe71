/*
 * Holds a number inside a range and moves it by code, key push or drag. Every change goes through
 * SetValue, which constrains the number, stores it and fires onValueChanged only if it differs;
 * the range and rounding setters send the stored value through it again. A drag becomes a fraction
 * in FollowPointer and reaches it by SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

REFLECT(Slider, Selectable) {
  // The range before the value, so a scene's value is kept inside the scene's range.
  c.Property("minValue", &Slider::minValue, &Slider::SetMinValue);
  c.Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  c.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  c.Property("value", &Slider::value, &Slider::SetValue);
  c.Field("direction", &Slider::direction);
  c.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Constrain(float v) const {
  if (wholeNumbers_) v = std::round(v);
  // A reversed range (min above max) is still a range.
  return Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  float c = Constrain(v);
  if (c == value_) return;
  // Stored before the event, so a listener reads the new value, and one that sets it again stops
  // at the check above.
  value_ = c;
  onValueChanged.Invoke();
}

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || v == minValue_) return;
  minValue_ = v;
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || v == maxValue_) return;
  maxValue_ = v;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  SetValue(value_);
}

float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  if (span == 0 || !std::isfinite(span)) return 0;
  return Mathf::Clamp01((value_ - minValue_) / span);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t));
}

bool Slider::Step(Vector2 d) {
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float along = horizontal ? d.x : d.y;
  if (!interactable || along == 0) return false;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // A push left on a RightToLeft slider has along below 0 and reversed true, so it heads for
  // maxValue.
  const float toMax = (along > 0) != reversed ? 1.0f : -1.0f;
  const float span = maxValue_ - minValue_;
  const float step = wholeNumbers_ ? (span < 0 ? -1.0f : 1.0f) : span / 10;
  // Nothing can move, but the push ran along the slider: true keeps UiSystem::Navigate from moving
  // the focus.
  if (step == 0 || !std::isfinite(step)) return true;
  // To the next step mark that way, so ten presses cross the range wherever a drag left it.
  const float k = (value_ - minValue_) / step;
  // From 0.25 in 0 to 1, k is 2.5: toward the maximum it goes to mark 3 (0.3), back to mark 2
  // (0.2). The slack makes a k of 2.9999 count as mark 3; without it that press would stay put.
  const float to = toMax > 0 ? std::floor(k + 1e-3f) + 1 : std::ceil(k - 1e-3f) - 1;
  SetValue(minValue_ + to * step);
  return true;
}

void Slider::OnPointerDown(const PointerEvent& e) {
  dragging_ = interactable;
  if (dragging_) FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (dragging_ && interactable) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEvent& e) {
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocalPoint(e.position, e.camera, local)) return;
  Rect r = rt->rect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float length = horizontal ? r.width : r.height;
  // Written this way round, it turns away a NaN length too.
  if (!(length > 0)) return;
  float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}
