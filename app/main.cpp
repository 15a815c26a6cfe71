// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "SavedCommand.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

int RunHeadless(const Options& opt) {
  PlatformConfig config;
  config.headless = true;
  config.screenWidth = opt.screenWidth;
  config.screenHeight = opt.screenHeight;
  config.dataDir = opt.dataDir;
  Platform platform(config);
  Runtime& runtime = platform.runtime();
  Random::Seed(opt.seed);
  if (!opt.scene.empty() && !runtime.LoadSceneNow(opt.scene)) return 3;
  const double dt = 1.0 / opt.fps;
  long long frames = 0;
  // Without a limit a headless run plays one second.
  const double seconds = opt.seconds.value_or(opt.frames ? 1e300 : 1.0);
  const long long maxFrames = opt.frames.value_or(-1);
  while (!runtime.quitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (Time::time() + 1e-9 >= seconds && !(maxFrames >= 0)) break;
    runtime.Frame(dt);
    ++frames;
  }
  return 0;
}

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
  if (!opt->headless) {
    std::fprintf(stderr, "rotorhawk: window mode is not built yet; running headless\n");
  }
  return RunHeadless(*opt);
}
