// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Modules.h"
#include "Options.h"
#include "autopilot/Autopilot.h"
#include "SavedCommand.h"
#include "WindowedRun.h"
#include "platform/Platform.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/Replay.h"
#include "platform/data/SceneCheck.h"
#include "platform/render/Window.h"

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
  if (opt->saved) return RunSavedCommand(*opt);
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
  // Scripts belong to headless runs; checking data needs no window either.
  const bool wantWindow = !opt->headless && !opt->check && opt->run.script.empty();
  std::unique_ptr<Window> window;  // outlives the platform, whose renderer draws into it
  if (wantWindow) {
    WindowSettings ws;
    if (opt->screenGiven || replay) ws.width = opt->screenWidth, ws.height = opt->screenHeight;
    std::string why;
    window = Window::Open(ws, why);
    if (!window) std::fprintf(stderr, "rotorhawk: %s; running headless\n", why.c_str());
  }
  PlatformConfig config;
  config.headless = !window;
  config.screenWidth = window ? window->pixelWidth() : opt->screenWidth;
  config.screenHeight = window ? window->pixelHeight() : opt->screenHeight;
  config.dataDir = opt->dataDir;
  config.savedInMemory = replay.has_value();
  config.window = window.get();
  if (!opt->assetsDir.empty()) config.assetsDir = opt->assetsDir;
  std::optional<Platform> made;
  try {
    made.emplace(config);
  } catch (const std::logic_error& e) {  // the modules' registration is at fault
    std::fprintf(stderr, "rotorhawk: start-up: %s\n", e.what());
    return 1;
  }
  Platform& platform = *made;
  if (opt->check) return CheckDataFiles(platform.data(), opt->checkFiles);
  Autopilot pilot(stdout);
  if (opt->autopilot) platform.input().AddSource(&pilot);
  if (window) return RunWindowed(platform, *window, opt->run, opt->screenshot);
  return RunHeadless(platform.runtime(), platform.data(), opt->run);
}
