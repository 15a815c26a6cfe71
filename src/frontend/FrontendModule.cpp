/*
 * Makes the menu components known to a world's type registry and publishes two selection values by
 * name. BindingCell needs its own entry although it shares a header with ControlsPage, since types
 * are added one by one.
 */
#include "frontend/FrontendModule.h"

#include "frontend/AutoTypeText.h"
#include "frontend/CampaignRewards.h"
#include "frontend/ControlsPage.h"
#include "frontend/GarageStage.h"
#include "frontend/HiddenFlagRow.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "frontend/OptionRow.h"
#include "frontend/OptionsScreen.h"
#include "frontend/PoolManager.h"
#include "frontend/Profile.h"
#include "frontend/ResponsiveUI.h"
#include "frontend/Runner.h"
#include "frontend/Splash.h"
#include "frontend/VehicleSelection.h"
#include "frontend/get_data.h"
#include "frontend/uGUITools.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterFrontend(World& world) {
  TypeRegistry& types = world.types();
  types.Add<AutoTypeText>();
  types.Add<LevelSelection>();
  types.Add<MainMenuManager>();
  types.Add<PoolManager>();
  types.Add<Profile>();
  types.Add<ResponsiveUI>();
  types.Add<Runner>();
  types.Add<Splash>();
  types.Add<VehicleSelection>();
  types.Add<get_data>();
  types.Add<uGUITools>();
  types.Add<OptionRow>();
  types.Add<OptionsScreen>();
  types.Add<ControlsPage>();
  types.Add<BindingCell>();
  types.Add<HiddenFlagRow>();
  types.Add<CampaignRewards>();
  types.Add<GarageStage>();
  // These are static members rather than fields of a component in the world, so they are
  // registered by name with ProcessValues instead of the world's registry.
  // LevelSelection::SelectLevel writes LevelNo before the gameplay scene loads.
  ProcessValues::Register("LevelSelection.LevelNo", LevelSelection::LevelNo);
  ProcessValues::Register("VehicleSelection._index", VehicleSelection::_index);
}
