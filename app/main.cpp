// rotorhawk: the game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "SavedCommand.h"
#include "platform/Platform.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/SceneCheck.h"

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
  PlatformConfig config;
  config.headless = true;
  config.screenWidth = opt->screenWidth;
  config.screenHeight = opt->screenHeight;
  config.dataDir = opt->dataDir;
  if (!opt->assetsDir.empty()) config.assetsDir = opt->assetsDir;
  Platform platform(config);
  if (opt->check) return CheckDataFiles(platform.data(), opt->checkFiles);
  if (!opt->headless) std::fprintf(stderr, "rotorhawk: window mode is not built yet; running headless\n");
  return RunHeadless(platform.runtime(), platform.data(), opt->run);
}
