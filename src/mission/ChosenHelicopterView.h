#pragma once
// The gameplay scene has one cockpit camera, one chase rig and one attitude indicator, but a
// helicopter per garage index. At the level start this puts all three on the helicopter the
// level flies: the cockpit camera goes into it (keeping its own local placement as the seat),
// the rig follows it and the indicator shows its attitude.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FollowTargetCamera;
class GameManger;
class GyroscopeViewController;

class ChosenHelicopterView final : public Behaviour {
  COMPONENT(ChosenHelicopterView)
 public:
  Ref<GameManger> manager;  // knows the helicopters and which one is flown
  Ref<GameObject> cockpitCamera;
  Ref<FollowTargetCamera> chaseRig;
  Ref<GyroscopeViewController> attitude;

  void Start() override;
};
