// A whole frame of the real gameplay scene in flight (headless), and heap allocations per
// steady frame: what a player's machine does sixty times a second. The second case adds a
// hundred enemy units out of firing range: every one is on the radar, a targeting candidate,
// and two kinematic parts in the physics world.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <filesystem>
#include <string>

#include "frontend/LevelSelection.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Template.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"

namespace {
constexpr double kDt = 1.0 / 60.0;

// Loads the gameplay scene of `level` and flies past the intro with the motor on.
bool FlyGameplay(Platform& platform, int level) {
  Runtime& rt = platform.runtime();
  PlayerPrefs::SetFloat("volum", 1.0f);
  PlayerPrefs::SetFloat("BGM", 0.5f);
  LevelSelection::LevelNo = level;
  if (!rt.LoadSceneNow("Gameplay")) return false;
  for (int i = 0; i < 60 * 25; ++i) rt.Frame(kDt);
  if (GameObject* s = rt.scene().FindByPath("/Hele/Hele_ui/slider_Propeller"))
    if (auto* slider = s->GetComponent<Slider>()) slider->SetValue(100);
  for (int i = 0; i < 60 * 5; ++i) rt.Frame(kDt);
  return true;
}

void MeasureFrames(benchmark::State& state, Runtime& rt) {
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    rt.Frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

PlatformConfig BenchConfig() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorhawk_gameplay_bench";
  std::filesystem::remove_all(dir);
  PlatformConfig config;
  config.dataDir = dir.string();
  return config;
}

void BM_GameplayFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Platform platform(BenchConfig());
  if (!FlyGameplay(platform, static_cast<int>(state.range(0))))
    state.SkipWithError("the gameplay scene did not load");
  else
    MeasureFrames(state, platform.runtime());
  Log::SetEcho(true);
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_GameplayFrame100Enemies(benchmark::State& state) {
  Log::SetEcho(false);
  Platform platform(BenchConfig());
  Problems problems;
  const auto unit = platform.data().templates().Get("EnemyUnit", problems);
  if (!FlyGameplay(platform, 0) || !unit) {
    state.SkipWithError("the gameplay scene or the enemy template did not load");
    Log::SetEcho(true);
    return;
  }
  Runtime& rt = platform.runtime();
  GameObject* heli = rt.scene().FindByPath("/Hele");
  const Vector3 at = heli ? heli->transform()->position() : Vector3{};
  // A ring of ten by ten, 260 m and more away: beyond every unit's firing range.
  for (int i = 0; i < 100; ++i) {
    const float angle = static_cast<float>(i % 10) * 36.0f;
    const float distance = 260.0f + static_cast<float>(i / 10) * 15.0f;
    const Vector3 offset = Quaternion::Euler({0, angle, 0}) * Vector3{0, 0, distance};
    unit->Instantiate({at.x + offset.x, 2, at.z + offset.z}, Quaternion::Euler({0, angle, 0}));
  }
  for (int i = 0; i < 60; ++i) rt.Frame(kDt);
  MeasureFrames(state, rt);
  Log::SetEcho(true);
}
BENCHMARK(BM_GameplayFrame100Enemies)->Unit(benchmark::kMicrosecond)->Iterations(600);
}  // namespace

