#include "platform/data/HeadlessRun.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/ProcessValues.h"
#include "platform/data/RunSession.h"

int ApplySets(const RunSettings& s) {
  for (const auto& [name, value] : s.sets) {
    std::string error = ProcessValues::Set(name, value);
    if (!error.empty()) {
      std::fprintf(stderr, "rotorhawk: --set: %s\n", error.c_str());
      return 2;
    }
  }
  return 0;
}

int RunHeadless(Runtime& runtime, SceneData& data, const RunSettings& s) {
  RunSession session(runtime, data, s);
  if (int status = session.Start(s.record)) return status;
  const double dt = 1.0 / s.fps;
  // Run length counts the headless clock (frames times the frame time), not game time: a
  // paused game (time scale 0) must not keep a run going for ever.
  double seconds = std::max(1.0, session.scriptEnd() > 0 ? session.scriptEnd() + dt : 0.0);
  if (s.seconds) seconds = *s.seconds;
  const bool byTime = !session.replaying() && (s.seconds || !s.frames);
  const long long maxFrames = session.replaying() ? -1 : s.frames.value_or(-1);
  double frameTime = 0;
  for (;;) {
    if (maxFrames >= 0 && session.frames() >= maxFrames) break;
    if (byTime && static_cast<double>(session.frames()) * dt + 1e-9 >= seconds) break;
    if (!session.Next(dt, frameTime) || !session.Frame(frameTime)) break;
  }
  return session.Finish();
}
