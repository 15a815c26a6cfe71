/*
 * Polls one input action each Update and turns its changes into onPress and onRelease, going from
 * unarmed to armed to held.
 */
#include "platform/ui/ActionEvents.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusPanel.h"

REFLECT(ActionEvents, Behaviour) {
  c.Field("action", &ActionEvents::action);
  c.Field("onPress", &ActionEvents::onPress);
  c.Field("onRelease", &ActionEvents::onRelease);
}

void ActionEvents::OnEnable() {
  armed_ = false;
  held_ = false;
}

void ActionEvents::Update() {
  const bool blocked = FocusPanel::Blocks(gameObject());
  // Checked before the blocked return, so a panel opening in mid-press still ends the press with a
  // release.
  if (held_ && (blocked || !Input::GetAction(action))) {
    held_ = false;
    onRelease.Invoke();
  }
  if (blocked) return;
  if (!armed_) {
    armed_ = !Input::GetAction(action);
    return;
  }
  if (Input::GetActionDown(action)) {
    held_ = true;
    onPress.Invoke();
  }
}
