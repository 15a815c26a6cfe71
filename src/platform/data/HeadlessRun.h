#pragma once
// A headless run of the game: process-wide values set, a first scene, an optional script,
// a fixed frame time, and an optional dump at the end. The executable and tests use it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Script.h"

class Runtime;
class SceneData;
struct Replay;

// The longest run: a larger --seconds, --frames or script step time is refused, so that no
// typo runs for ever.
inline constexpr double kMaxRunSeconds = 86400;          // one day on the headless clock
inline constexpr long long kMaxRunFrames = 10'000'000;  // about 46 hours at 60 frames a second

struct RunSettings {
  std::string scene;                 // name or path to a .json file; empty: none
  std::optional<double> seconds;     // run time on the headless clock (frames x 1/fps)
  std::optional<long long> frames;   // frames to run
  int fps = 60;
  uint64_t seed = 1;
  std::string script;                // script file; empty: none
  std::vector<std::string> thenScripts;  // played after it, each from the last step of the one before
  std::string dump;                  // dump file written when the run ends; empty: none
  std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
  std::string record;                // replay file written as the run goes; empty: none
  // Set: play this recording instead (scene, seed, sets, script and length come from it).
  const Replay* replay = nullptr;
};

// Sets the --set values before the first scene loads: 0, or 2 with the reason on stderr.
int ApplySets(const RunSettings& settings);

// Exit status: 0 done, 2 a bad --set, 3 a bad scene, template or script file, 1 the dump
// could not be written. Without --seconds and --frames a run lasts one second, or until one
// frame after the script's last step when that is later. A scene change that meets a bad
// file ends the run (status 3) with the old scene still in place.
// A replay runs the recorded frames, with their frame times, and nothing else.
int RunHeadless(Runtime& runtime, SceneData& data, const RunSettings& settings);
