// Whole frames of the real scenes drawn at 1280×720 in a window (offscreen driver, Mesa
// llvmpipe): the main menu and each level of "Gameplay" once its intro has run and the
// helicopter view is up, held still. Run pinned to cores (taskset -c 0,1, LP_NUM_THREADS=2)
// to compare with a small device. Time is wall time per frame; CPU is the whole process's
// (the rasteriser's threads included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
// 0 is the main menu, 1..5 the levels; then the quality preset (0 low, 1 medium, 2 high).
void BM_SceneFrame(benchmark::State& state) {
  const int view = static_cast<int>(state.range(0));
  const auto preset = static_cast<QualityPreset>(state.range(1));
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings ws;
  ws.hidden = true;
  ws.vsync = false;
  std::string why;
  auto window = Window::Open(ws, why);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + why).c_str());
    return;
  }
  PlatformConfig config;
  config.window = window.get();
  config.screenWidth = window->pixelWidth();
  config.screenHeight = window->pixelHeight();
  config.dataDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/rotorhawk-scene-bench";
  Platform platform(config);
  platform.renderer()->SetQuality(RenderQuality::Of(preset));
  Random::Seed(1);
  if (view > 0) ProcessValues::Set("LevelSelection.LevelNo", std::to_string(view - 1));
  if (!platform.runtime().LoadSceneNow(view > 0 ? "Gameplay" : "MainMenu")) {
    state.SkipWithError("the scene did not load");
    return;
  }
  // Long steps through the intro: the frame after is the view a player sees.
  for (int i = 0; i < 120; ++i) {
    platform.runtime().Frame(0.1);
    window->Present();
  }
  // Held still from here: every iteration draws the same picture.
  Time::SetTimeScale(0);
  for (auto _ : state) {
    platform.runtime().Frame(1.0 / 60.0);
    window->Present();
  }
  Time::SetTimeScale(1);
  const Renderer::Stats& s = platform.renderer()->lastFrame();
  state.counters["meshes"] = s.meshes;
  state.counters["particles"] = s.particles;
  state.counters["drawn"] = s.drawn;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["cameras"] = s.camerasDrawn;
}
BENCHMARK(BM_SceneFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2);
}  // namespace

