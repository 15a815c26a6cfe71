#pragma once
// The chase-camera rig: every physics step it is pulled onto its target and turned toward the
// target's horizontal heading. The viewing distance is where the camera sits inside the rig.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FollowTargetCamera : public Behaviour {
  COMPONENT(FollowTargetCamera)
 public:
  Ref<Transform> Target;
  float PositionFolowForce = 5;  // per second
  float RotationFolowForce = 5;  // per second

  void FixedUpdate() override;
};
