// A whole frame of the real gameplay scene in flight (headless), and heap allocations per
// steady frame: what a player's machine does sixty times a second.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <filesystem>
#include <string>

#include "frontend/LevelSelection.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"

namespace {
void BM_GameplayFrame(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorhawk_gameplay_bench";
  std::filesystem::remove_all(dir);
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = dir.string();
  Platform platform(config);
  Runtime& rt = platform.runtime();
  PlayerPrefs::SetFloat("volum", 1.0f);
  PlayerPrefs::SetFloat("BGM", 0.5f);
  LevelSelection::LevelNo = static_cast<int32_t>(state.range(0));
  if (!rt.LoadSceneNow("Gameplay")) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  const double dt = 1.0 / 60.0;
  // Past the intro, with the motor on: the helicopter phase.
  for (int i = 0; i < 60 * 25; ++i) rt.Frame(dt);
  if (GameObject* s = rt.scene().FindByPath("/Hele/Hele_ui/slider_Propeller"))
    if (auto* slider = s->GetComponent<Slider>()) slider->SetValue(100);
  for (int i = 0; i < 60 * 5; ++i) rt.Frame(dt);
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
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(600);
}  // namespace

