#pragma once
// Command line of the rotorhawk executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

struct Options {
  bool help = false;
  bool headless = false;
  std::string scene;                 // empty: the first scene of the game
  std::optional<double> seconds;     // game time to run (headless)
  std::optional<long long> frames;   // frames to run (headless)
  int fps = 60;                      // headless frame rate
  uint64_t seed = 1;
  int screenWidth = 1920;            // headless screen size in pixels
  int screenHeight = 1080;
  std::string dataDir;               // saved data; empty: the default location
  bool saved = false;                // --saved: write `puts`, print the saved data, exit
  std::vector<std::pair<std::string, PrefsValue>> puts;  // in command-line order
};

// Parses argv; on a bad argument returns nullopt and sets `error` to one clear line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
