/*
 * Assembles the runtime from its services and takes it apart again. The constructor opens the
 * player's options, installs the scene data and hands each service to the runtime as a plain
 * pointer, while the platform keeps ownership. A renderer and real input devices join only when a
 * window is configured.
 */
#include "platform/Platform.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/DumpSections.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/SavedJson.h"
#include "platform/data/SettingsSchema.h"
#include "platform/device/Device.h"
#include "platform/input/SdlInputSource.h"
#include "platform/kits/NavigationSystem.h"
#include "platform/kits/TweenSystem.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

// With savedInMemory the prefs get an empty path, so dataDir is ignored even when set.
Platform::Platform(const PlatformConfig& config)
    : prefs_(config.savedInMemory ? std::filesystem::path() : ResolveDataDir(config.dataDir)),
      input_(config.screenWidth, config.screenHeight),
      audio_(std::make_unique<AudioSystem>(!config.headless)),
      tweens_(std::make_unique<TweenSystem>()),
      navigation_(std::make_unique<NavigationSystem>()),
      data_(config.assetsDir) {
  Device::SetHeadless(config.headless);
  PlayerSettings::Open(ResolveConfigDir(config.configDir));
  PlayerSettings::ApplyControls();
  RectTransform::cameraRay = &Camera::ScreenRay;
  data_.Install(runtime_);
  // Physics is registered before these, as its member initializer runs ahead of this body.
  runtime_.AddSystem(&input_);
  runtime_.AddSystem(&ui_);
  runtime_.AddSystem(audio_.get());
  runtime_.AddSystem(tweens_.get());
  runtime_.AddSystem(navigation_.get());
  runtime_.AddSystem(&prefs_);
  if (config.window) {
    devices_ = std::make_unique<SdlInputSource>();
    input_.AddSource(devices_.get());
    renderer_ = std::make_unique<Renderer>(config.quality);
    runtime_.AddSystem(renderer_.get());
  }
  // The sections capture nothing and read their values when called, so a dump shows the state at
  // that moment.
  DumpSections::Register("saved", [] { return nlohmann::json(SavedJson(PlayerPrefs::Snapshot())); });
  DumpSections::Register("listenerVolume", [] { return nlohmann::json(AudioListener::volume()); });
  // The options in force change the flight and the fight: a dump (a bug report) carries them.
  DumpSections::Register("options", [] { return nlohmann::json::parse(SettingsSchema::Format(PlayerSettings::Current())); });
}

Platform::~Platform() {
  // Shut down here, while every member still exists: physics_ is declared after runtime_ and is
  // destroyed before it.
  runtime_.Shutdown();
  DumpSections::Unregister("saved");
  DumpSections::Unregister("listenerVolume");
  DumpSections::Unregister("options");
}
