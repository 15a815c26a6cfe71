/*
 * Adds the mission behaviours to the type registry of one world. A new behaviour that scenes are
 * to use needs both its include and its Add line here.
 */
#include "mission/MissionModule.h"

#include "mission/ApplyForce.h"
#include "mission/BTN.h"
#include "mission/BestRunGhost.h"
#include "mission/ChosenHelicopterView.h"
#include "mission/Cp.h"
#include "mission/Enamy.h"
#include "mission/Finsh_cp.h"
#include "mission/FocusPause.h"
#include "mission/GameManger.h"
#include "mission/Handle_cooine.h"
#include "mission/Hele_copter.h"
#include "mission/NextRingGlow.h"
#include "mission/ObjectiveLine.h"
#include "mission/WaypointArrow.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterMission(World& world) {
  // Held by reference, so the types go into this world's own registry; another world needs its own
  // call.
  TypeRegistry& types = world.types();
  types.Add<ApplyForce>();
  types.Add<BTN>();
  types.Add<ChosenHelicopterView>();
  types.Add<BestRunGhost>();
  types.Add<Cp>();
  types.Add<Enamy>();
  types.Add<Finsh_cp>();
  types.Add<GameManger>();
  types.Add<Handle_cooine>();
  types.Add<Hele_copter>();
  types.Add<FocusPause>();
  types.Add<ObjectiveLine>();
  types.Add<NextRingGlow>();
  types.Add<WaypointArrow>();
}
