/*
 * Adds the component types of weapons, pickups, enemies, debris and radar to the type registry of
 * the world passed in, and touches no other state here; the header of each type added has to be
 * included above.
 */
#include "combat/CombatModule.h"

#include "combat/BulletScript.h"
#include "combat/CollactableScript.h"
#include "combat/EnemyAI.h"
#include "combat/ExplosionDebris.h"
#include "combat/GunController.h"
#include "combat/MissileScript.h"
#include "combat/PickupShow.h"
#include "combat/RadarItem.h"
#include "combat/RadarSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterCombat(World& world) {
  TypeRegistry& types = world.types();
  types.Add<BulletScript>();
  types.Add<CollactableScript>();
  types.Add<EnemyAI>();
  types.Add<ExplosionDebris>();
  types.Add<GunController>();
  types.Add<MissileScript>();
  types.Add<PickupShow>();
  types.Add<RadarItem>();
  types.Add<RadarSystem>();
}
