#pragma once
// The runtime with every platform service attached: what the executable and end-to-end tests
// run. Each service adds its member here and registers it with the runtime.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/prefs/PrefsSystem.h"

struct PlatformConfig {
  bool headless = true;
  std::string dataDir;  // saved data; empty: $XDG_DATA_HOME/rotorhawk or ~/.local/share/rotorhawk
};

class Platform {
 public:
  explicit Platform(const PlatformConfig& config = {});
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform();

  Runtime& runtime() { return runtime_; }

 private:
  // Declared before the runtime so that it outlives the last scene's teardown.
  PrefsSystem prefs_;
  Runtime runtime_;
};
