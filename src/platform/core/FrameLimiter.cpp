/*
 * Paces a loop by a schedule of due times: Wait asks Delay how long remains until the next frame
 * is due and sleeps for it.
 */
#include "platform/core/FrameLimiter.h"

#include <thread>

bool FrameLimiter::SetCap(int fps) {
  if (fps != 0 && (fps < 10 || fps > 1000)) return false;
  cap_ = fps;
  return true;
}

int FrameLimiter::TargetFps(int displayRefresh) {
  if (cap_ > 0) return cap_;
  return displayRefresh >= 24 && displayRefresh <= 1000 ? displayRefresh : kFallbackFps;
}

FrameLimiter::Clock::duration FrameLimiter::Delay(Clock::time_point now, int fps) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // next_ is when the next frame is due to start.
  if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;
  const Clock::duration wait = next_ > now ? next_ - now : Clock::duration::zero();
  // Counting from the due time, not from now, keeps lateness from adding up: at 50 fps, a frame 3
  // ms late leaves 17 ms to the next.
  next_ += period;
  return wait;
}

void FrameLimiter::Wait(int fps) {
  const Clock::duration d = Delay(Clock::now(), fps);
  if (d > Clock::duration::zero()) std::this_thread::sleep_for(d);
}
