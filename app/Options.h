#pragma once
// Command line of the rotorhawk executable.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/HeadlessRun.h"

struct Options {
  bool help = false;
  bool headless = false;
  bool check = false;                   // --check: validate data files and exit
  std::vector<std::string> checkFiles;  // empty: every scene and template under the assets
  std::string assetsDir;                // empty: the build's assets folder
  RunSettings run;
};

// Parses argv; on a bad argument returns nullopt and sets `error` to one clear line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
