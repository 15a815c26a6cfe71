#pragma once
// A press, drag or release of a pointer on a widget, and the hooks that receive it.
#include "platform/core/MathTypes.h"

class Camera;

struct PointerEvent {
  Vector2 position;         // screen pixels, from the lower left
  Vector2 pressPosition;    // where this press began
  Vector2 delta;            // movement since the previous event of this press
  Camera* camera = nullptr; // the camera that draws the pressed overlay; none for a screen overlay
};

// Implemented by components that take pointer events (buttons, sliders, the joystick). The
// event system calls the hooks of every enabled one on the target object.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // Every move of the pointer while pressed, also outside the widget.
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // After the release, when press and release both fell on this object.
  virtual void OnPointerClick(const PointerEvent&) {}
};
