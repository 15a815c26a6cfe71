#pragma once
// The runtime with every platform service attached: what the executable and end-to-end tests
// run. Each service adds its member here and registers it with the runtime. The platform
// makes its own world, current for as long as the platform lives.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/data/SceneData.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/UiSystem.h"

class AudioSystem;
class Renderer;
class SdlInputSource;
class NavigationSystem;
class TweenSystem;
class Window;

struct PlatformConfig {
  bool headless = true;  // headless: simulated sound, links only logged, no network
  int screenWidth = 1920;  // headless screen size in pixels
  int screenHeight = 1080;
  std::string dataDir;  // saved data; empty: $XDG_DATA_HOME/rotorhawk or ~/.local/share/rotorhawk
  std::string configDir;  // the player's options; empty: $XDG_CONFIG_HOME/rotorhawk or ~/.config/rotorhawk
  std::string assetsDir = AssetDirectory::Get();  // scenes/, templates/, sounds/, settings.json
  bool savedInMemory = false;  // a replay: saved data starts from the recording and stays in memory
  // Window mode: draws into this window (its context current) and reads the devices. It must
  // outlive the platform.
  Window* window = nullptr;
  std::optional<QualityPreset> quality = QualityPreset::High;  // window mode; none: as the options say
};

class Platform {
 public:
  explicit Platform(const PlatformConfig& config = {});
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform();

  World& world() { return world_; }
  Runtime& runtime() { return runtime_; }
  SceneData& data() { return data_; }
  InputSystem& input() { return input_; }
  UiSystem& ui() { return ui_; }
  PrefsSystem& prefs() { return prefs_; }
  Renderer* renderer() { return renderer_.get(); }  // nullptr without a window

 private:
  World world_;  // first: every member below reads and writes it
  // Services are declared before the runtime so they outlive the last scene's teardown (and
  // values written by its OnDestroy hooks are still saved).
  PrefsSystem prefs_;
  InputSystem input_;
  std::unique_ptr<SdlInputSource> devices_;  // window mode
  UiSystem ui_;  // after input: routes the pointer changes input sampled
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Renderer> renderer_;  // window mode
  std::unique_ptr<NavigationSystem> navigation_;
  SceneData data_;
  Runtime runtime_;
  PhysicsSystem physics_{runtime_};  // registers itself with the runtime
};
