#pragma once
// Command line of the rotorhawk executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/HeadlessRun.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/render/RenderQuality.h"

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool window = false;                  // --window: a window also for --script and --dump
  bool check = false;                   // --check: validate data files and exit
  std::vector<std::string> checkFiles;  // empty: every scene and template under the assets
  std::string assetsDir;                // empty: found as AssetDirectory says
  int screenWidth = 1920;               // headless screen size in pixels
  int screenHeight = 1080;
  bool screenGiven = false;             // --screen: also the window's size
  std::string screenshot;               // window mode: the last frame as PNG
  std::optional<QualityPreset> quality;  // window mode: how much the renderer does; none: as the options say
  std::string dataDir;                  // saved data; empty: the default location
  std::string configDir;                // the player's options; empty: the default location
  bool saved = false;                   // --saved: write `puts`, print the saved data, exit
  std::vector<std::pair<std::string, PrefsValue>> puts;  // in command-line order
  bool autopilot = false;               // --autopilot: the built-in pilot flies
  std::string replayFile;               // --replay: the recording to play
  RunSettings run;
};

// Parses argv; on a bad argument returns nullopt and sets `error` to one clear line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
