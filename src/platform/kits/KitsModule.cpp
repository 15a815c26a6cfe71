#include "platform/kits/KitsModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/HudMarker.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/NavMeshSurface.h"

void RegisterKits(World& world) {
  TypeRegistry& types = world.types();
  types.Add<CharacterHealth>();
  types.Add<HudMarker>();
  types.Add<NavMeshAgent>();
  types.Add<NavMeshSurface>();
}
