#pragma once
// The touch stick of the mobile controls: a base and a stick image on the overlay that turn one
// pointer's press, drag and release into two steering values in [-1, 1].
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/core/WorldSlot.h"

class Camera;
class Image;
class RectTransform;

// Flags: which stick axes may move.
enum class ControlMovementDirection { Horizontal = 1, Vertical = 2, Both = 3 };
ENUM_INFO(ControlMovementDirection, {"Horizontal", 1}, {"Vertical", 2}, {"Both", 3})

class SimpleJoystick : public Behaviour, public PointerHandler {
  COMPONENT(SimpleJoystick)
 public:
  float MovementRange = 50;  // stick travel radius in overlay units
  bool HideOnRelease = false;
  bool MoveBase = true;
  bool SnapsToFinger = true;
  ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
  Ref<Image> JoystickBase;
  Ref<Image> Stick;
  Ref<RectTransform> TouchZone;
  float HorizontalValue = 0;
  float VerticalValue = 0;
  static inline WorldSlot<SimpleJoystick> Instance;

  Ref<Camera> CurrentEventCamera() const { return currentEventCamera_; }

  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Hide(bool isHidden);

  static void Describe(TypeBuilder<SimpleJoystick>& c);

 private:
  void TakeCamera(const PointerEvent& e);
  // Puts a rectangle's pivot on the point under the pointer; stays put when there is none.
  void MoveUnder(RectTransform& rect, const PointerEvent& e) const;
  float Output(float offset) const;

  Ref<Camera> currentEventCamera_;
  Vector2 _initialStickPosition;
  Vector2 _intermediateStickPosition;
  Vector2 _initialBasePosition;
  Ref<RectTransform> _baseTransform;
  Ref<RectTransform> _stickTransform;
  float _oneOverMovementRange = 0;
};
