#pragma once
// Pauses the level when the game's window loses the focus (the option is on by default), as
// the pause button would. Getting the focus back does not resume: the player does, from the
// pause panel. Nothing happens while a panel or the loading display is already up.
#include "platform/core/Behaviour.h"

class FocusPause final : public Behaviour {
  COMPONENT(FocusPause)
 public:
  void Update() override;

 private:
  bool wasFocused_ = true;
};
