#include "platform/Platform.h"

#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/kits/TweenSystem.h"
#include "platform/prefs/DataDir.h"

Platform::Platform(const PlatformConfig& config)
    : prefs_(ResolveDataDir(config.dataDir)),
      input_(config.screenWidth, config.screenHeight),
      audio_(std::make_unique<AudioSystem>(!config.headless)),
      tweens_(std::make_unique<TweenSystem>()) {
  Device::SetHeadless(config.headless);
  runtime_.AddSystem(&input_);
  runtime_.AddSystem(&ui_);
  runtime_.AddSystem(audio_.get());
  runtime_.AddSystem(tweens_.get());
  runtime_.AddSystem(&prefs_);
}

Platform::~Platform() { runtime_.Shutdown(); }
