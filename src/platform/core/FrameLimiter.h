#pragma once
// Frame pacing of the window loop: at most `cap` frames per second, the wait done by sleeping
// so an idle menu leaves the processor alone. The cap is a setting (an options screen may set
// it); 0 means the display's refresh rate.
#include <chrono>

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kFallbackFps = 60;  // when the display does not say its refresh rate

  // The frame cap in frames per second; 0: the display's refresh. Values outside 0 or
  // 10..1000 are refused (kept as they were).
  static int cap() { return cap_; }
  static bool SetCap(int fps);
  // The rate the loop holds: the cap, or the display's refresh when the cap is 0 (the
  // fallback rate when the refresh is unknown or implausible).
  static int TargetFps(int displayRefresh);

  // How long to wait, at `now`, before the next frame of a loop at `fps` may start. A frame
  // that ran late starts the schedule again rather than rushing to catch up.
  Clock::duration Delay(Clock::time_point now, int fps);
  // Sleeps that long.
  void Wait(int fps);

 private:
  Clock::time_point next_{};
  static inline int cap_ = 0;
};
