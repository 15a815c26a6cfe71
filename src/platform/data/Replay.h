#pragma once
// Replay files: everything that decides a run's outcome (seed, first scene, process values,
// saved data at the start, the script, the player's options, the screen) and then, frame by frame, the frame time,
// the screen size and the input every source gave. A replay of the file reproduces the run.
//
// Binary, little-endian: "RHREPLAY", the format version, the start block, one record per
// frame, and an end record with the frame count and a checksum of all that comes before it.
// A truncated or damaged file, or one of another version, is refused as a whole.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/prefs/PrefsValue.h"

inline constexpr uint32_t kReplayVersion = 3;

struct ReplayScript {
  std::string file;  // where the script came from (names its lines)
  std::string text;
};

struct ReplayStart {
  uint64_t seed = 1;
  std::string scene;
  std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
  PrefsSnapshot saved;                                    // saved data when the run began
  std::vector<ReplayScript> scripts;                      // played one after another; none: no script
  std::string settings;  // the player's options in force (difficulty, assists, bindings), as settings.json
  int screenWidth = 0;
  int screenHeight = 0;
};

struct ReplayFrame {
  double realDelta = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  InputFrame input;
};

struct Replay {
  ReplayStart start;
  std::vector<ReplayFrame> frames;
};

// Writes as the run goes, so a long window run holds no frames in memory.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  ~ReplayWriter();

  bool Open(const std::string& path, const ReplayStart& start, std::string& error);
  void Frame(const ReplayFrame& frame);
  // Writes the end record. False, with the reason, when any write failed.
  bool Close(std::string& error);
  bool isOpen() const { return file_ != nullptr; }

 private:
  void Put(const std::string& bytes);
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;  // one record, reused
  uint64_t hash_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

// Reads and checks a whole replay file; on any fault, nullopt and one line in `error`.
std::optional<Replay> ReadReplay(const std::string& path, std::string& error);
// The same from bytes already read (tests, the fuzz target).
std::optional<Replay> ParseReplay(const std::string& bytes, std::string& error);
