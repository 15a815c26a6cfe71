#include "platform/Platform.h"

#include "platform/prefs/DataDir.h"

Platform::Platform(const PlatformConfig& config) : prefs_(ResolveDataDir(config.dataDir)) {
  runtime_.AddSystem(&prefs_);
}

Platform::~Platform() { runtime_.Shutdown(); }
