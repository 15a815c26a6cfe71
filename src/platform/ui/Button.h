#pragma once
// A push button: press and release events, and a click when press and release fall on it.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class Button final : public Selectable {
  COMPONENT(Button)
 public:
  EventList onClick;
  EventList onPress;
  // Follows every press the button took, also when it stopped being interactable meanwhile,
  // so that whatever a press started is always ended.
  EventList onRelease;
  // A click on the button while it cannot be used (a locked level): what tells the player why.
  EventList onRefused;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { pressed_ = false; }
  // Holding a press it took (drawn pressed).
  bool pressed() const { return pressed_; }

 private:
  bool pressed_ = false;  // the current press was taken
  bool refusedPress_ = false;  // the current press came while it could not be used
};
