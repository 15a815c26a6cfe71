// What a recorded run adds per frame: writing a frame of input to the replay file, and the
// autopilot reading the scene and choosing its controls; with heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <filesystem>
#include <string>

#include "autopilot/Autopilot.h"
#include "frontend/LevelSelection.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/data/Replay.h"

namespace {
// Writes one and the same frame over and over, so the file grows with the iteration count until it
// is removed at the end.
void BM_ReplayWriteFrame(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "rotorhawk_replay_bench.rhreplay";
  ReplayWriter writer;
  ReplayStart start;
  start.scene = "Gameplay";
  start.screenWidth = 1920, start.screenHeight = 1080;
  std::string error;
  if (!writer.Open(file.string(), start, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ReplayFrame f;
  f.realDelta = 1.0 / 60, f.screenWidth = 1920, f.screenHeight = 1080;
  f.input.keys.set(3);
  f.input.analog[1] = 1;
  f.input.pointer.push_back({PointerPhase::Down, {1730, 60}});
  writer.Frame(f);  // the record buffer grows once
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    writer.Frame(f);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  // Comes after the allocations are counted, so closing is not in that figure, and before the file
  // is removed.
  writer.Close(error);
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayWriteFrame);

// Reading a recording of ten minutes at 60 frames a second (done once, before a replay).
void BM_ReplayRead(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "rotorhawk_replay_read.rhreplay";
  {
    // The writer has a block of its own, so it is closed and destroyed before the first read.
    ReplayWriter writer;
    ReplayStart start;
    start.scene = "Gameplay";
    start.screenWidth = 1920, start.screenHeight = 1080;
    std::string error;
    writer.Open(file.string(), start, error);
    ReplayFrame f;
    f.realDelta = 1.0 / 60, f.screenWidth = 1920, f.screenHeight = 1080;
    for (int i = 0; i < 36000; ++i) writer.Frame(f);
    writer.Close(error);
  }
  for (auto _ : state) {
    std::string error;
    // Each pass reads the whole file again, and the result is a temporary, so freeing it is timed
    // too.
    benchmark::DoNotOptimize(ReadReplay(file.string(), error));
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayRead)->Unit(benchmark::kMillisecond);

// Level and seconds played before measuring: in flight past the intro (3, 25), and on foot in
// the first level's fight (0, 150).
void BM_AutopilotPoll(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorhawk_autopilot_bench";
  std::filesystem::remove_all(dir);
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = dir.string();
  Platform platform(config);
  LevelSelection::LevelNo = static_cast<int>(state.range(0));
  if (!platform.runtime().LoadSceneNow("Gameplay")) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  Autopilot pilot;
  platform.input().AddSource(&pilot);
  for (int i = 0; i < 60 * state.range(1); ++i) platform.runtime().Frame(1.0 / 60);
  InputFrame frame;
  pilot.Poll(frame);
  const long long before = AllocationCount();
  long long polls = 0;
  for (auto _ : state) {
    frame.pointer.clear();
    pilot.Poll(frame);
    ++polls;
  }
  state.counters["allocs_per_poll"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(polls);
  platform.input().RemoveSource(&pilot);
  Log::SetEcho(true);
}
BENCHMARK(BM_AutopilotPoll)->Args({3, 25})->Args({0, 150})->Unit(benchmark::kMicrosecond);
}  // namespace
