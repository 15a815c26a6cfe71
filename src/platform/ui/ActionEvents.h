#pragma once
// Scene-bound handlers run by an action of the player (a key, mouse or controller button of
// the bindings): press and release events, like a button's. Nothing fires while a panel is
// open that this object is not part of, and a press held when the object comes on counts only
// once it has been let go.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/input/InputBindings.h"

class ActionEvents final : public Behaviour {
  COMPONENT(ActionEvents)
 public:
  InputAction action = InputAction::Submit;
  EventList onPress;
  // Follows every press it reported, also when a panel opened meanwhile.
  EventList onRelease;

  void OnEnable() override;
  void Update() override;

 private:
  bool armed_ = false;  // the action has been seen let go since the object came on
  bool held_ = false;   // a press was reported and its release not yet
};
