/*
 * Sets up a world by handing it to each module's register function in turn: the platform modules
 * first, with core at their head, then the game's frontend, flight, mission and combat.
 */
#include "Modules.h"

#include "combat/CombatModule.h"
#include "flight/FlightModule.h"
#include "frontend/FrontendModule.h"
#include "mission/MissionModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/CoreModule.h"
#include "platform/kits/KitsModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"

void RegisterModules(World& world) {
  RegisterCore(world);
  RegisterPhysics(world);
  RegisterUi(world);
  RegisterAudio(world);
  RegisterRender(world);
  RegisterKits(world);
  RegisterFrontend(world);
  RegisterFlight(world);
  RegisterMission(world);
  RegisterCombat(world);
}
