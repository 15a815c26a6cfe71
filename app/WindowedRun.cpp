#include "WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/Platform.h"
#include "platform/data/KeptReplays.h"
#include "platform/data/RunSession.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
constexpr const char* kFirstScene = "Splash";
}

int RunWindowed(Platform& platform, Window& window, const RunSettings& given, const std::string& screenshot) {
  RunSettings s = given;
  if (s.scene.empty()) s.scene = kFirstScene;
  // Every window run is kept as a replay; --record also gets a copy.
  std::string why;
  const std::filesystem::path kept = s.replay ? std::filesystem::path() : NextKeptReplay(why);
  if (!s.replay && kept.empty()) std::fprintf(stderr, "rotorhawk: this run is not kept as a replay: %s\n", why.c_str());
  RunSession session(platform.runtime(), platform.data(), s);
  if (int status = session.Start(kept.empty() ? s.record : kept.string())) return status;

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  Clock::time_point due = last;  // a replay keeps the pace it was recorded at
  int status = 0;
  for (bool more = true; more;) {
    const Clock::time_point now = Clock::now();
    double dt = 0;
    more = session.Next(std::chrono::duration<double>(now - last).count(), dt) && session.Frame(dt);
    last = now;
    if ((s.frames && session.frames() >= *s.frames) || session.over()) more = false;
    if (!more && !screenshot.empty()) {
      std::string error;
      if (!platform.renderer()->SavePng(screenshot, error)) {
        std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
        status = 1;
      }
    }
    window.Present();
    if (session.replaying()) {
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(due);
    }
  }
  const int ended = session.Finish();
  if (!kept.empty() && !s.record.empty()) {
    std::error_code ec;
    std::filesystem::copy_file(kept, s.record, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "rotorhawk: cannot write the replay file \"%s\": %s\n", s.record.c_str(), ec.message().c_str());
      if (status == 0) status = 1;
    }
  }
  return status ? status : ended;
}
