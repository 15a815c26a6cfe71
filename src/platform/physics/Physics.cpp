#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapSphere(centre, radius, layerMask, triggers, out);
  return out;
}
