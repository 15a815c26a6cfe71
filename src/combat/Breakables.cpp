/*
 * Frees an object's body, pushes it away from the hit and schedules its removal.
 */
#include "combat/Breakables.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace Breakables {
void KnockLoose(GameObject& object, Vector3 centre, float strength, float radius, float lift) {
  Rigidbody* body = object.GetComponent<Rigidbody>();
  if (!body) return;
  // Comes before the push, because a kinematic body ignores forces.
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->AddExplosionForce(strength, centre, radius, lift, ForceMode::Force);
  GameObject::Destroy(&object, 10);
}
}  // namespace Breakables
