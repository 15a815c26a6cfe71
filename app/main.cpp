// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "SavedCommand.h"
#include "WindowedRun.h"
#include "platform/Platform.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/SceneCheck.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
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
  // Scripts and dumps belong to headless runs; checking data needs no window either.
  const bool wantWindow = !opt->headless && !opt->check && opt->run.script.empty() && opt->run.dump.empty();
  std::unique_ptr<Window> window;  // outlives the platform, whose renderer draws into it
  if (wantWindow) {
    WindowSettings ws;
    if (opt->screenGiven) ws.width = opt->screenWidth, ws.height = opt->screenHeight;
    std::string why;
    window = Window::Open(ws, why);
    if (!window) std::fprintf(stderr, "rotorhawk: %s; running headless\n", why.c_str());
  }
  PlatformConfig config;
  config.headless = !window;
  config.screenWidth = window ? window->pixelWidth() : opt->screenWidth;
  config.screenHeight = window ? window->pixelHeight() : opt->screenHeight;
  config.dataDir = opt->dataDir;
  config.window = window.get();
  config.quality = opt->quality;
  if (!opt->assetsDir.empty()) config.assetsDir = opt->assetsDir;
  Platform platform(config);
  if (opt->check) return CheckDataFiles(platform.data(), opt->checkFiles);
  if (window) return RunWindowed(platform, *window, opt->run, opt->screenshot);
  return RunHeadless(platform.runtime(), platform.data(), opt->run);
}
