/*
 * Adds the type records of Component, Behaviour and Transform, in that order, to the registry of
 * the world passed in.
 */
#include "platform/core/CoreModule.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterCore(World& world) {
  TypeRegistry& types = world.types();
  types.Add<Component>();
  types.Add<Behaviour>();
  types.Add<Transform>();
}
