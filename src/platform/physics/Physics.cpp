/*
 * Static entry points for scene queries, each forwarding to the PhysicsWorld that is current at
 * the time of the call. Without a current world they report no hit, a count of zero or an empty
 * list. The world's own methods check the input and bring pending collider changes up to date
 * before they search.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, hit);
}

// The overload above passes nullptr for `ignore`; this one lets a caller leave out one collider.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers, const Collider* ignore) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, ignore, hit);
}

bool Physics::CapsuleCast(Vector3 centre, float radius, float height, Vector3 direction, RaycastHit& hit,
                          float maxDistance, uint32_t layerMask, QueryTriggers triggers, const Collider* ignore) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->CapsuleCast(centre, radius, height, direction, maxDistance, layerMask, triggers, ignore, hit);
}

int Physics::CapsuleOverlaps(Vector3 centre, float radius, float height, Overlap* out, int max,
                             uint32_t layerMask, QueryTriggers triggers, const Collider* ignore) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // On a zero count `out` is left untouched, so callers should read just the first returned-count
  // entries.
  return w ? w->CapsuleOverlaps(centre, radius, height, out, max, layerMask, triggers, ignore) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapSphere(centre, radius, layerMask, triggers, out);
  return out;
}
