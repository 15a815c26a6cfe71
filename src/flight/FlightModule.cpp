/*
 * Adds the flight behaviours, from the helicopter and its fuel tank to the chase camera and the
 * overlay's gauges, to the type registry of the world passed in.
 */
#include "flight/FlightModule.h"

#include "flight/CrashWatch.h"
#include "flight/FollowTargetCamera.h"
#include "flight/GameCanvas.h"
#include "flight/Gasoline.h"
#include "flight/GyroscopeViewController.h"
#include "flight/HealthGauge.h"
#include "flight/HeliRotorController.h"
#include "flight/HelicopterController.h"
#include "flight/HelicopterSystemManager.h"
#include "flight/RotorWash.h"
#include "flight/SimpleJoystick.h"
#include "flight/ViewAngleOption.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterFlight(World& world) {
  TypeRegistry& types = world.types();
  // One line per Behaviour class, so a new one needs its entry here besides its REFLECT block;
  // HeightHold has none, being a plain helper inside HelicopterController.
  types.Add<FollowTargetCamera>();
  types.Add<GameCanvas>();
  types.Add<Gasoline>();
  types.Add<GyroscopeViewController>();
  types.Add<HeliRotorController>();
  types.Add<HelicopterController>();
  types.Add<HelicopterSystemManager>();
  types.Add<SimpleJoystick>();
  types.Add<ViewAngleOption>();
  types.Add<CrashWatch>();
  types.Add<HealthGauge>();
  types.Add<RotorWash>();
}
