// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "Options.h"
#include "SavedCommand.h"
#include "WindowedRun.h"
#include "platform/Platform.h"
#include "platform/core/LogFile.h"
#include "platform/data/HeadlessRun.h"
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
  // Scripts and dumps run headless unless --window asks otherwise; checking data needs no window.
  const bool wantWindow =
      !opt->headless && !opt->check && (opt->window || (opt->run.script.empty() && opt->run.dump.empty()));
  // A player's run keeps a log file for bug reports; headless runs have their dump.
  std::optional<LogFile> logFile;
  if (wantWindow) logFile.emplace(LogFile::ResolveDir());
  std::unique_ptr<Window> window;  // outlives the platform, whose renderer draws into it
  if (wantWindow) {
    WindowSettings ws;
    if (opt->screenGiven) ws.width = opt->screenWidth, ws.height = opt->screenHeight;
    std::string why;
    {
      DriverAllocations keptByTheDriver;
      window = Window::Open(ws, why);
    }
    if (!window) std::fprintf(stderr, "rotorhawk: %s; running headless\n", why.c_str());
  }
  PlatformConfig config;
  config.headless = !window;
  config.screenWidth = window ? window->pixelWidth() : opt->screenWidth;
  config.screenHeight = window ? window->pixelHeight() : opt->screenHeight;
  config.dataDir = opt->dataDir;
  config.window = window.get();
  if (!opt->assetsDir.empty()) config.assetsDir = opt->assetsDir;
  std::optional<Platform> platform;
  {
    DriverAllocations keptByTheDriver;  // the renderer builds its shaders here
    platform.emplace(config);
  }
  if (opt->check) return CheckDataFiles(platform->data(), opt->checkFiles);
  if (window) return RunWindowed(*platform, *window, opt->run, opt->screenshot);
  return RunHeadless(platform->runtime(), platform->data(), opt->run);
}
