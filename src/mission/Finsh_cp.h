#pragma once
// The finish trigger at the end of a level's rings. On level 1 it plays the closing cutscene
// and completes the level; on levels 0, 2, 3 and 4 it lands the helicopter on the level's
// landing marker, where a landing volume carries the closing on (Hele_copter).
#include "platform/core/Behaviour.h"

class GameManger;

class Finsh_cp final : public Behaviour {
  COMPONENT(Finsh_cp)
 public:
  // Any collider starts the closing: the scene keeps everything but the helicopter out.
  void OnTriggerEnter(Collider&) override;

 private:
  Sequence Landing(bool silenceMusic);
  Sequence Cutscene();
  void LandingStep(GameManger& manager, int level);
};
