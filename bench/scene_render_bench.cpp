// Whole frames of the real scenes drawn at 1280×720 in a window (offscreen driver, Mesa
// llvmpipe): the main menu's first page over its flight (as every start after the first
// shows it) and each level of "Gameplay" once its intro has run and the
// helicopter view is up, held still. Run pinned to cores (taskset -c 0,1, LP_NUM_THREADS=2)
// to compare with a small device. Time is wall time per frame; CPU is the whole process's
// (the rasteriser's threads included). Also a level's view with four explosions' flashes
// just gone off in front of the helicopter, their light on and off (the flashes option).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frontend/SavedKeys.h"
#include "platform/Platform.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/SceneData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
// View 0 is the main menu, 1..5 the levels. With `explosions`, that many go off in front of
// the helicopter once its view is up, their flashes at `flashes` of their brightness (the
// player's option), and the picture is held two frames later.
void SceneFrame(benchmark::State& state, int view, QualityPreset preset, int explosions, float flashes = 1) {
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
  PlayerPrefs::SetInt(SavedKeys::Profile, 1);  // the profile is made: the menu opens on its first page
  if (!platform.runtime().LoadSceneNow(view > 0 ? "Gameplay" : "MainMenu")) {
    state.SkipWithError("the scene did not load");
    return;
  }
  // Long steps through the intro: the frame after is the view a player sees.
  for (int i = 0; i < 120; ++i) {
    platform.runtime().Frame(0.1);
    window->Present();
  }
  const SettingsValues kept = PlayerSettings::Current();
  if (explosions > 0) {
    Problems problems;
    const auto boom = platform.data().templates().Get("MissileExplosion", problems);
    const Camera* cam = Camera::main();
    if (!boom || !cam) {
      state.SkipWithError("no explosion or no view to put it in");
      return;
    }
    SettingsValues v = kept;
    v.accessibility.flashes = flashes;
    PlayerSettings::Set(v);
    Vector3 ahead = cam->transform()->forward(), side = cam->transform()->right();
    ahead.y = side.y = 0;
    ahead = ahead.Normalized(), side = side.Normalized();
    for (int i = 0; i < explosions; ++i) {
      const float along = 16.0f + 18.0f * static_cast<float>(i / 2), across = i % 2 ? 7.0f : -7.0f;
      Vector3 at = cam->transform()->position() + ahead * along + side * across;
      boom->Instantiate({at.x, 0, at.z}, Quaternion::Identity());
    }
    for (int i = 0; i < 2; ++i) platform.runtime().Frame(1.0 / 60.0);
  }
  // Held still from here: every iteration draws the same picture.
  Time::SetTimeScale(0);
  for (auto _ : state) {
    platform.runtime().Frame(1.0 / 60.0);
    window->Present();
  }
  Time::SetTimeScale(1);
  PlayerSettings::Set(kept);
  const Renderer::Stats& s = platform.renderer()->lastFrame();
  state.counters["meshes"] = s.meshes;
  state.counters["particles"] = s.particles;
  state.counters["drawn"] = s.drawn;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["cameras"] = s.camerasDrawn;
}

// The view, then the quality preset (0 low, 1 medium, 2 high).
void BM_SceneFrame(benchmark::State& state) {
  SceneFrame(state, static_cast<int>(state.range(0)), static_cast<QualityPreset>(state.range(1)), 0);
}
BENCHMARK(BM_SceneFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2);

// A level, the preset, and the flashes' light on (1) or off (0): off, the same particles are
// drawn, clear, so the difference is what the light costs.
void BM_SceneFrameFlashing(benchmark::State& state) {
  SceneFrame(state, static_cast<int>(state.range(0)), static_cast<QualityPreset>(state.range(1)), 4,
             state.range(2) ? 1.0f : 0.0f);
}
BENCHMARK(BM_SceneFrameFlashing)->ArgsProduct({{1, 3}, {0, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2);
}  // namespace

