#pragma once
// On the flown helicopter (the object with its rigid body, which hears its trigger contacts):
// plays the checkpoint feedback, and when the helicopter meets a landing volume after the
// finish it hands over to the on-foot fight (levels 0 and 2) or plays the closing cutscene
// and completes the level (levels 3 and 4).
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class AudioSource;
class GameManger;

class Hele_copter final : public Behaviour {
  COMPONENT(Hele_copter)
 public:
  Ref<GameObject> Parti;  // carries the checkpoint particle effect
  Ref<AudioSource> chk;   // the checkpoint sound
  // The helicopter that reached its first frame last: the one the level switched on.
  static inline WorldSlot<Hele_copter> Instance;

  void Start() override { Instance = this; }
  void OnTriggerEnter(Collider& other) override;

  void Parti_Set();
  // Parti_Set on Instance; without one (no helicopter has started) it is reported once for
  // `caller` and skipped.
  static void Feedback(std::string_view caller);

 private:
  void OnFoot(GameManger& manager, int aassets, int jupos);
  struct ClosingPlan {
    int cutscene;     // Cut_Seen index
    bool hideChild0;  // the helicopter's first child goes off with the cutscene
    bool cutsceneOff; // the cutscene goes off again before completion
  };
  Sequence Closing(ClosingPlan plan);
};
