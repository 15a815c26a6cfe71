/*
 * Registers the kit components with one world's type registry.
 */
#include "platform/kits/KitsModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/CharacterAnimator.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/CharacterMotor.h"
#include "platform/kits/CutsceneCamera.h"
#include "platform/kits/EnemyCharacterAI.h"
#include "platform/kits/HudMarker.h"
#include "platform/kits/HudMarkerDisplay.h"
#include "platform/kits/MusicTrack.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/NavMeshSurface.h"
#include "platform/kits/OnFootOverlay.h"
#include "platform/kits/PlayerCharacterControl.h"
#include "platform/kits/ProceduralTerrain.h"
#include "platform/kits/Rifle.h"
#include "platform/kits/ThirdPersonCamera.h"

// The types go into the registry of the world passed in, not into a global one, so every new world
// needs its own call. To add a component here, include its header above as well, since Add takes
// the type itself as its template argument.
void RegisterKits(World& world) {
  TypeRegistry& types = world.types();
  types.Add<CharacterHealth>();
  types.Add<HudMarker>();
  types.Add<NavMeshAgent>();
  types.Add<NavMeshSurface>();
  types.Add<CharacterAnimator>();
  types.Add<CharacterMotor>();
  types.Add<EnemyCharacterAI>();
  types.Add<HudMarkerDisplay>();
  types.Add<OnFootOverlay>();
  types.Add<PlayerCharacterControl>();
  types.Add<Rifle>();
  types.Add<ThirdPersonCamera>();
  types.Add<CutsceneCamera>();
  types.Add<MusicTrack>();
  types.Add<ProceduralTerrain>();
}
