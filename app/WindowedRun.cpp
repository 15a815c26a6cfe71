/*
 * Plays one run in a window: it chooses the file to record to, starts a session, loops over frames
 * and turns the outcome into an exit status. The loop hands the session the real time since the
 * last frame and gets back the dt to run. Script screenshot steps only queue file names during the
 * frame; the loop saves them once it is drawn and before Present, after which the drawn image may
 * no longer be readable. The stop test comes before the wait, so the last frame is shown without a
 * pause after it.
 */
#include "WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/FrameLimiter.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptActions.h"
#include "platform/data/KeptReplays.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/RunSession.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
constexpr const char* kFirstScene = "Splash";

// A failed picture is logged and does not stop the run; callers turn it into status 1.
bool Save(Renderer& renderer, const std::string& file) {
  std::string error;
  if (renderer.SavePng(file, error)) return true;
  Log::Warn(error);
  return false;
}
}  // namespace

int RunWindowed(Platform& platform, Window& window, const RunSettings& given, const std::string& screenshot) {
  RunSettings s = given;
  if (s.scene.empty()) s.scene = kFirstScene;
  // Every window run is kept as a replay; --record also gets a copy.
  std::string why;
  const std::filesystem::path kept = s.replay ? std::filesystem::path() : NextKeptReplay(why);
  if (!s.replay && kept.empty()) Log::Warn("this run is not kept as a replay: " + why);

  // A script's pictures are of the frame drawn at their step: taken after it is drawn.
  std::vector<std::string> shots;
  // The handler holds a reference to the local `shots`, so it is unregistered on both return
  // paths.
  ScriptActions::Register("screenshot", [&shots](const ScriptStep& step) {
    shots.push_back(step.target);
    return std::string();
  });
  RunSession session(platform.runtime(), platform.data(), s);
  // The session records to the kept file if there is one, and straight to the --record file
  // otherwise; in that case no copy is needed at the end.
  if (int status = session.Start(kept.empty() ? s.record : kept.string())) {
    ScriptActions::Unregister("screenshot");
    return status;
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  Clock::time_point due = last;  // a replay keeps the pace it was recorded at
  FrameLimiter limiter;
  // Every few seconds the log file (never the terminal) says how fast the game ran.
  constexpr double kRateEvery = 5;
  Clock::time_point rateSince = start;
  long long rateFrames = 0;
  int status = 0;
  uint64_t displayApplied = PlayerSettings::revision() + 1;  // differs: applied on the first frame
  for (bool more = true; more;) {
    // The options screen may change the display at any frame; it is applied once per change.
    if (displayApplied != PlayerSettings::revision()) {
      window.Apply(PlayerSettings::Current().display);
      FrameLimiter::SetCap(PlayerSettings::Current().display.frameCap);  // 0: the display's refresh
      platform.renderer()->FollowOption(PlayerSettings::Current().display.quality);
      displayApplied = PlayerSettings::revision();
    }
    const Clock::time_point now = Clock::now();
    double dt = 0;
    // Next fills in dt before Frame uses it, and when Next returns false no frame is run.
    more = session.Next(std::chrono::duration<double>(now - last).count(), dt) && session.Frame(dt);
    last = now;
    if (const double span = std::chrono::duration<double>(now - rateSince).count(); span >= kRateEvery) {
      char line[96];
      std::snprintf(line, sizeof line, "window: %.1f fps over %.0f s (cap %d)",
                    static_cast<double>(session.frames() - rateFrames) / span, span,
                    FrameLimiter::TargetFps(window.refreshRate()));
      Log::Debug(line);
      rateSince = now, rateFrames = session.frames();
    }
    for (const std::string& file : shots)
      if (!Save(*platform.renderer(), file)) status = 1;
    shots.clear();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Tested after the frame, so "--frames 0" still draws one. A script's end stops the run only
    // when neither limit is given: with --frames 100, a script done at frame 40 leaves 60 more to
    // draw.
    if ((s.frames && session.frames() >= *s.frames) || (s.seconds && elapsed >= *s.seconds) ||
        (session.scriptFinished() && !s.frames && !s.seconds) || session.over())
      more = false;
    if (!more && !screenshot.empty() && !Save(*platform.renderer(), screenshot)) status = 1;
    window.Present();
    if (!more) break;
    if (session.replaying()) {
      // Due times add up from the start, not from now, so a late frame is made up for. With steps
      // of 20 ms, a second frame ending at 50 ms is past its 40 ms and does not sleep; the third
      // waits until 60 ms.
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(due);
    } else {
      limiter.Wait(FrameLimiter::TargetFps(window.refreshRate()));
    }
  }
  ScriptActions::Unregister("screenshot");
  const int ended = session.Finish();
  // The session is finished before its recording is copied.
  if (!kept.empty() && !s.record.empty()) {
    std::error_code ec;
    std::filesystem::copy_file(kept, s.record, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "rotorhawk: cannot write the replay file \"%s\": %s\n", s.record.c_str(), ec.message().c_str());
      if (status == 0) status = 1;
    }
  }
  // A failed picture or copy takes precedence over the session's own status.
  return status ? status : ended;
}
