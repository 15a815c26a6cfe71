/*
 * Adds the collider types and the rigid body type to the type registry of the world passed in.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

void RegisterPhysics(World& world) {
  TypeRegistry& types = world.types();
  types.Add<Collider>();
  types.Add<MeshCollider>();
  types.Add<BoxCollider>();
  types.Add<SphereCollider>();
  types.Add<CapsuleCollider>();
  types.Add<Rigidbody>();
  types.Add<TerrainCollider>();
}
