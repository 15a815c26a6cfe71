// A whole frame of the real menu scene (headless) with a panel open and worked by keys, and
// heap allocations per steady frame: the focus, the open panel's blocking and the garage stage
// run every frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <filesystem>
#include <string>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// range(0): 0 the main panel, 1 the garage (its stage turning the shown helicopter).
void BM_MenuFrame(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorhawk_menu_bench";
  std::filesystem::remove_all(dir);
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = dir.string();
  Platform platform(config);
  Runtime& rt = platform.runtime();
  PlayerPrefs::SetInt("Profile", 1);
  if (!rt.LoadSceneNow("MainMenu")) {
    state.SkipWithError("the menu scene did not load");
    return;
  }
  const double dt = 1.0 / 60.0;
  for (int i = 0; i < 30; ++i) rt.Frame(dt);
  if (state.range(0) == 1) {
    rt.scene().FindByPath("/Canvas/MainPanel")->SetActive(false);
    rt.scene().FindByPath("/Canvas/GaragePanel")->SetActive(true);
  }
  for (int i = 0; i < 60; ++i) rt.Frame(dt);
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    rt.Frame(dt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  Log::SetEcho(true);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);
}  // namespace

