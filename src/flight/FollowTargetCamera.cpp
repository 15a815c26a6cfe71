/*
 * Eases a camera rig toward its target by a share of the remaining gap on each physics step;
 * without a target the rig stays put.
 */
#include "flight/FollowTargetCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

REFLECT(FollowTargetCamera, Behaviour) {
  c.Field("Target", &FollowTargetCamera::Target);
  c.Field("PositionFolowForce", &FollowTargetCamera::PositionFolowForce);
  c.Field("RotationFolowForce", &FollowTargetCamera::RotationFolowForce);
}

void FollowTargetCamera::FixedUpdate() {
  Transform* target = Target.Get();
  if (!target) return;
  // Only the heading is followed: the rig never pitches or rolls with the helicopter.
  Vector3 f = target->forward();
  Vector3 h{f.x, 0, f.z};
  float len = h.Magnitude();
  // A target pointing straight up or down has no horizontal part, so world forward is used instead
  // of dividing by zero.
  Vector3 look = len > 0 ? h / len : Vector3::Forward();
  Transform* rig = transform();
  const float dt = Time::fixedDeltaTime;
  // At force 5 and a step of 0.02 seconds a tenth of the gap closes: 10 units become 9, then 8.1.
  rig->SetPosition(Vector3::Lerp(rig->position(), target->position(), PositionFolowForce * dt));
  rig->SetRotation(Quaternion::Slerp(rig->rotation(), Quaternion::LookRotation(look, Vector3::Up()),
                                     RotationFolowForce * dt));
}
