#pragma once
// The runtime with every platform service attached: what the executable and end-to-end tests
// run. Each service adds its member here and registers it with the runtime.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsSystem.h"

struct PlatformConfig {
  bool headless = true;
};

class Platform {
 public:
  explicit Platform(const PlatformConfig& config = {});
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform();

  Runtime& runtime() { return runtime_; }

 private:
  Runtime runtime_;
  PhysicsSystem physics_{runtime_};  // registers itself with the runtime
};
