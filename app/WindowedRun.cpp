#include "WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/FrameLimiter.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptActions.h"
#include "platform/data/Dump.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
constexpr const char* kFirstScene = "Splash";

bool Save(Renderer& renderer, const std::string& file) {
  std::string error;
  if (renderer.SavePng(file, error)) return true;
  Log::Warn(error);
  return false;
}
}  // namespace

int RunWindowed(Platform& platform, Window& window, const RunSettings& s, const std::string& screenshot) {
  if (int status = ApplySets(s)) return status;
  std::optional<Script> script;
  if (!LoadRunScript(s, script)) return 3;
  Random::Seed(s.seed);
  Runtime& runtime = platform.runtime();
  if (!runtime.LoadSceneNow(s.scene.empty() ? kFirstScene : s.scene)) return 3;

  // A script's pictures are of the frame drawn at their step: taken after it is drawn.
  std::vector<std::string> shots;
  ScriptActions::Register("screenshot", [&shots](const ScriptStep& step) {
    shots.push_back(step.target);
    return std::string();
  });
  std::optional<ScriptRunner> runner;
  if (script) {
    runner.emplace(runtime, std::move(*script));
    platform.input().AddScript(&*runner);
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  FrameLimiter limiter;
  long long frames = 0;
  // Every few seconds the log file (never the terminal) says how fast the game ran.
  constexpr double kRateEvery = 5;
  Clock::time_point rateSince = start;
  long long rateFrames = 0;
  int status = 0;
  uint64_t displayApplied = PlayerSettings::revision() + 1;  // differs: applied on the first frame
  for (;;) {
    // The options screen may change the display at any frame; it is applied once per change.
    if (displayApplied != PlayerSettings::revision()) {
      window.Apply(PlayerSettings::Current().display);
      FrameLimiter::SetCap(PlayerSettings::Current().display.frameCap);  // 0: the display's refresh
      displayApplied = PlayerSettings::revision();
    }
    const Clock::time_point now = Clock::now();
    runtime.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    ++frames;
    if (const double span = std::chrono::duration<double>(now - rateSince).count(); span >= kRateEvery) {
      char line[96];
      std::snprintf(line, sizeof line, "window: %.1f fps over %.0f s (cap %d)", static_cast<double>(frames - rateFrames) / span,
                    span, FrameLimiter::TargetFps(window.refreshRate()));
      Log::Debug(line);
      rateSince = now, rateFrames = frames;
    }
    for (const std::string& file : shots)
      if (!Save(*platform.renderer(), file)) status = 1;
    shots.clear();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const bool done = runtime.quitRequested() || (s.frames && frames >= *s.frames) ||
                      (s.seconds && elapsed >= *s.seconds) ||
                      (runner && runner->finished() && !s.frames && !s.seconds);
    if (done && !screenshot.empty() && !Save(*platform.renderer(), screenshot)) status = 1;
    window.Present();
    if (done) break;
    limiter.Wait(FrameLimiter::TargetFps(window.refreshRate()));
  }
  if (runner) platform.input().RemoveSource(&*runner);
  ScriptActions::Unregister("screenshot");
  if (!s.dump.empty()) {
    std::string error;
    if (!Dump::Write(s.dump, error)) {
      std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}
