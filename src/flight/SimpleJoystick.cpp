/*
 * One pointer's press, drag and release become two steering values, each the stick's offset from a
 * centre, scaled by the range and clamped. Awake must run first, because it records the resting
 * positions and the scale. A press sets the centre under the finger or, without snapping, acts as
 * a drag; a drag moves the stick and may pull the centre along; a release restores the rest state.
 * That centre, _intermediateStickPosition, is shared by all three handlers.
 */
#include "flight/SimpleJoystick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

REFLECT(SimpleJoystick, Behaviour) { SimpleJoystick::Describe(c); }

void SimpleJoystick::Describe(TypeBuilder<SimpleJoystick>& c) {
  c.Property("CurrentEventCamera", &SimpleJoystick::CurrentEventCamera);
  c.Field("MovementRange", &SimpleJoystick::MovementRange);
  c.Field("HideOnRelease", &SimpleJoystick::HideOnRelease);
  c.Field("MoveBase", &SimpleJoystick::MoveBase);
  c.Field("SnapsToFinger", &SimpleJoystick::SnapsToFinger);
  c.Field("JoystickMoveAxis", &SimpleJoystick::JoystickMoveAxis);
  c.Required("JoystickBase", &SimpleJoystick::JoystickBase);
  c.Required("Stick", &SimpleJoystick::Stick);
  c.Field("TouchZone", &SimpleJoystick::TouchZone);
  c.State("_initialStickPosition", &SimpleJoystick::_initialStickPosition);
  c.State("_intermediateStickPosition", &SimpleJoystick::_intermediateStickPosition);
  c.State("_initialBasePosition", &SimpleJoystick::_initialBasePosition);
  c.State("_oneOverMovementRange", &SimpleJoystick::_oneOverMovementRange);
  c.State("HorizontalValue", &SimpleJoystick::HorizontalValue);
  c.State("VerticalValue", &SimpleJoystick::VerticalValue);
}

void SimpleJoystick::Awake() {
  Instance = this;
  _stickTransform = Stick ? RectTransform::Of(Stick->gameObject()) : nullptr;
  _baseTransform = JoystickBase ? RectTransform::Of(JoystickBase->gameObject()) : nullptr;
  if (_stickTransform) {
    _initialStickPosition = _intermediateStickPosition = _stickTransform->anchoredPosition();
    _stickTransform->SetAnchoredPosition(_initialStickPosition);
  }
  if (_baseTransform) {
    _initialBasePosition = _baseTransform->anchoredPosition();
    _baseTransform->SetAnchoredPosition(_initialBasePosition);
  }
  // Taken once: changing the range later moves the rim but keeps the output scale.
  _oneOverMovementRange = 1 / MovementRange;
  if (HideOnRelease) Hide(true);
}

void SimpleJoystick::Hide(bool isHidden) {
  if (JoystickBase) JoystickBase->gameObject()->SetActive(!isHidden);
  if (Stick) Stick->gameObject()->SetActive(!isHidden);
}

void SimpleJoystick::TakeCamera(const PointerEvent& e) {
  // An event without a camera keeps the one from an earlier event, so projection carries on with
  // it.
  if (e.camera) currentEventCamera_ = e.camera;
}

void SimpleJoystick::MoveUnder(RectTransform& rect, const PointerEvent& e) const {
  Vector3 world;
  if (rect.ScreenPointToWorldPoint(e.position, currentEventCamera_.Get(), world)) rect.SetPosition(world);
}

float SimpleJoystick::Output(float offset) const {
  // A zero range makes the scale infinite and a centred stick 0 * inf: that reads as centred.
  float v = offset * _oneOverMovementRange;
  // With a range of 50, an offset of 25 gives 0.5, and one of -80 is clamped to -1.
  return std::isnan(v) ? 0.0f : Mathf::Clamp(v, -1.0f, 1.0f);
}

void SimpleJoystick::OnDrag(const PointerEvent& e) {
  RectTransform* stick = _stickTransform.Get();
  if (!stick) return;
  TakeCamera(e);
  MoveUnder(*stick, e);

  const int axes = static_cast<int>(JoystickMoveAxis);
  Vector2 p = stick->anchoredPosition();
  // MoveUnder has moved both axes, so an axis whose flag bit is unset is put back on the centre.
  // Horizontal is 1 and lacks bit 2, so y is pinned and adds nothing to the length below.
  if (!(axes & 1)) p.x = _intermediateStickPosition.x;
  if (!(axes & 2)) p.y = _intermediateStickPosition.y;
  stick->SetAnchoredPosition(p);

  Vector2 d = p - _intermediateStickPosition;
  float len = d.Magnitude();
  if (len > MovementRange) {
    Vector2 dir = d / len;
    if (MoveBase && SnapsToFinger) {
      // The base is dragged along behind the finger; the stick stays under it.
      Vector2 shift = dir * (len - MovementRange);
      if (RectTransform* base = _baseTransform.Get()) base->SetAnchoredPosition(base->anchoredPosition() + shift);
      // The centre must shift with the base, or the output would be measured from the old place.
      // With a range of 50 and a finger 80 to the right, both move 30, leaving the stick 50 from
      // the centre and the output at 1.
      _intermediateStickPosition += shift;
    } else {
      // Here the centre stays put and the stick is pulled back to the rim: an offset of 80 becomes
      // 50 in the same direction.
      stick->SetAnchoredPosition(_intermediateStickPosition + dir * MovementRange);
    }
  }

  // The position is read again because the rim limit may just have moved the stick.
  Vector2 s = stick->anchoredPosition();
  HorizontalValue = Output(s.x - _intermediateStickPosition.x);
  VerticalValue = Output(s.y - _intermediateStickPosition.y);
}

void SimpleJoystick::OnPointerDown(const PointerEvent& e) {
  if (HideOnRelease) Hide(false);
  // Without snapping the centre stays where it was, so the press itself already steers by the
  // finger's distance from it.
  if (!SnapsToFinger) return OnDrag(e);
  RectTransform* stick = _stickTransform.Get();
  if (!stick) return;
  TakeCamera(e);
  // Both points are projected before either widget moves.
  Vector3 stickPoint, basePoint;
  bool stickHit = stick->ScreenPointToWorldPoint(e.position, currentEventCamera_.Get(), stickPoint);
  RectTransform* base = _baseTransform.Get();
  if (base && base->ScreenPointToWorldPoint(e.position, currentEventCamera_.Get(), basePoint))
    base->SetPosition(basePoint);
  if (stickHit) stick->SetPosition(stickPoint);
  // The stick's new position becomes the centre, so a snapping press has no offset and leaves both
  // outputs unchanged until the first drag.
  _intermediateStickPosition = stick->anchoredPosition();
}

void SimpleJoystick::OnPointerUp(const PointerEvent&) {
  if (_baseTransform) _baseTransform->SetAnchoredPosition(_initialBasePosition);
  if (_stickTransform) _stickTransform->SetAnchoredPosition(_initialStickPosition);
  // Dragging may have carried the centre away. It has to return with the stick, because a press
  // without snapping measures from it.
  _intermediateStickPosition = _initialStickPosition;
  HorizontalValue = 0;
  VerticalValue = 0;
  if (HideOnRelease) Hide(true);
}
