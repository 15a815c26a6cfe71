#include "WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/Platform.h"
#include "platform/core/Random.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
constexpr const char* kFirstScene = "Splash";
}

int RunWindowed(Platform& platform, Window& window, const RunSettings& s, const std::string& screenshot) {
  if (int status = ApplySets(s)) return status;
  Random::Seed(s.seed);
  Runtime& runtime = platform.runtime();
  if (!runtime.LoadSceneNow(s.scene.empty() ? kFirstScene : s.scene)) return 3;

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  long long frames = 0;
  int status = 0;
  uint64_t displayApplied = PlayerSettings::revision() + 1;  // differs: applied on the first frame
  for (;;) {
    // The options screen may change the display at any frame; it is applied once per change.
    if (displayApplied != PlayerSettings::revision()) {
      window.Apply(PlayerSettings::Current().display);
      displayApplied = PlayerSettings::revision();
    }
    const Clock::time_point now = Clock::now();
    runtime.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    ++frames;
    const bool done = runtime.quitRequested() || (s.frames && frames >= *s.frames);
    if (done && !screenshot.empty()) {
      std::string error;
      if (!platform.renderer()->SavePng(screenshot, error)) {
        std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
        status = 1;
      }
    }
    window.Present();
    if (done) return status;
    // The frame cap: sleep away what is left of this frame's share of the second.
    if (const double cap = PlayerSettings::Current().display.frameSeconds(); cap > 0)
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cap)));
  }
}
