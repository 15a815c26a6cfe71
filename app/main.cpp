// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "Modules.h"
#include "Options.h"
#include "QualityProbe.h"
#include "SavedCommand.h"
#include "WindowedRun.h"
#include "autopilot/Autopilot.h"
#include "platform/Platform.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/LogFile.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/Replay.h"
#include "platform/data/SceneCheck.h"
#include "platform/render/Window.h"

namespace {
// The GL driver keeps a few hundred bytes from its set-up until exit, allocated where there
// are no frame pointers to tell them from a leak of ours: under the leak checker, what opening
// the window and building the renderer allocate is not counted. Every frame is.
#if defined(__SANITIZE_ADDRESS__)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] DriverAllocations {
  DriverAllocations() {}  // nothing to leave out without the leak checker
};
#endif
}  // namespace

int main(int argc, char** argv) {
  World::SetStartUp(RegisterModules);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opt = ParseOptions(args, error);
  if (!opt) {
    std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
    return 2;
  }
  if (opt->help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (opt->version) {
    std::printf("rotorhawk %s\n", ROTORHAWK_VERSION);
    return 0;
  }
  if (opt->saved) return RunSavedCommand(*opt);
  if (std::error_code ec; !opt->assetsDir.empty() && !std::filesystem::is_directory(opt->assetsDir, ec)) {
    std::fprintf(stderr, "rotorhawk: --assets: \"%s\" is not a folder\n", opt->assetsDir.c_str());
    return 2;
  }
  if (!opt->assetsDir.empty()) AssetDirectory::Set(opt->assetsDir);
  if (AssetDirectory::Get().empty()) {
    std::string looked;
    for (const std::string& dir : AssetDirectory::Candidates()) looked += (looked.empty() ? "" : ", ") + dir;
    std::fprintf(stderr, "rotorhawk: no game data found (looked in %s); give its folder with --assets DIR\n",
                 looked.c_str());
    return 2;
  }
  std::optional<Replay> replay;
  if (!opt->replayFile.empty()) {
    replay = ReadReplay(opt->replayFile, error);
    if (!replay) {
      std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
      return 3;
    }
    opt->run.replay = &*replay;
    opt->screenWidth = replay->start.screenWidth;  // the layout the recorded run had
    opt->screenHeight = replay->start.screenHeight;
  }
  // Scripts and dumps run headless unless --window asks otherwise; checking data needs no window.
  const bool wantWindow =
      !opt->headless && !opt->check && (opt->window || (opt->run.script.empty() && opt->run.dump.empty()));
  // A player's run keeps a log file for bug reports; headless runs have their dump.
  std::optional<LogFile> logFile;
  if (wantWindow) logFile.emplace(LogFile::ResolveDir());
  std::unique_ptr<Window> window;  // outlives the platform, whose renderer draws into it
  if (wantWindow) {
    WindowSettings ws;
    if (opt->screenGiven || replay) ws.width = opt->screenWidth, ws.height = opt->screenHeight;
    std::string why;
    {
      DriverAllocations keptByTheDriver;
      window = Window::Open(ws, why);
    }
    if (!window) std::fprintf(stderr, "rotorhawk: %s; running headless\n", why.c_str());
  }
  if (!window && !opt->screenshot.empty()) {
    std::fprintf(stderr, "rotorhawk: --screenshot needs a window, and this run is headless\n");
    return 2;
  }
  PlatformConfig config;
  config.headless = !window;
  config.screenWidth = window ? window->pixelWidth() : opt->screenWidth;
  config.screenHeight = window ? window->pixelHeight() : opt->screenHeight;
  config.dataDir = opt->dataDir;
  config.configDir = opt->configDir;
  config.savedInMemory = replay.has_value();
  config.window = window.get();
  config.quality = opt->quality;
  std::optional<Platform> made;
  try {
    DriverAllocations keptByTheDriver;  // the renderer builds its shaders here
    // The first start in a window picks the drawing quality by measuring, in a platform of
    // its own so the run starts from nothing (not for recorded or scripted runs, which must
    // look the same every time).
    if (window && !opt->quality && !replay && opt->run.script.empty()) {
      Platform probe(config);
      ChooseQualityByProbe(probe, *window);
    }
    made.emplace(config);
  } catch (const std::logic_error& e) {  // the modules' registration is at fault
    std::fprintf(stderr, "rotorhawk: start-up: %s\n", e.what());
    return 1;
  }
  Platform& platform = *made;
  if (opt->check) return CheckDataFiles(platform.data(), opt->checkFiles);
  Autopilot pilot(stdout);
  if (opt->autopilot) platform.input().AddSource(&pilot);
  int status = window ? RunWindowed(platform, *window, opt->run, opt->screenshot)
                      : RunHeadless(platform.runtime(), platform.data(), opt->run);
  if (opt->autopilot) platform.input().RemoveSource(&pilot);
  // The last changes are written (or reported lost) before the status is known.
  platform.runtime().Shutdown();
  if (status == 0 && platform.prefs().unsaved() > 0) status = 4;
  return status;
}
