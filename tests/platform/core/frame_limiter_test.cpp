// The window loop's pacing, on a clock the test moves: waits that hold the rate, a late frame
// that starts the schedule over, and the cap a setting may change.
#include <gtest/gtest.h>

#include "platform/core/FrameLimiter.h"

namespace {
using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;

struct CapGuard {
  ~CapGuard() { FrameLimiter::SetCap(0); }
};

TEST(FrameLimiterTest, WaitsForTheRestOfEachFrame) {
  FrameLimiter limiter;
  Clock::time_point t{std::chrono::seconds(100)};
  EXPECT_EQ(limiter.Delay(t, 60), Clock::duration::zero()) << "the first frame starts at once";
  // Frames that take 4 ms each wait the rest of their 16.7 ms, so 60 start per second.
  Clock::time_point start = t;
  for (int i = 1; i <= 60; ++i) {
    t += microseconds(4000);
    t += limiter.Delay(t, 60);
    EXPECT_NEAR(std::chrono::duration<double>(t - start).count(), i * 1.0 / 60, 1e-6);
  }
}

TEST(FrameLimiterTest, ALateFrameIsNotCaughtUpByRushing) {
  FrameLimiter limiter;
  Clock::time_point t{std::chrono::seconds(5)};
  limiter.Delay(t, 50);
  t += std::chrono::milliseconds(500);  // a stall of many frames
  EXPECT_EQ(limiter.Delay(t, 50), Clock::duration::zero());
  t += std::chrono::milliseconds(5);
  EXPECT_NEAR(std::chrono::duration<double>(limiter.Delay(t, 50)).count(), 0.015, 1e-6)
      << "the next frame is one period after the late one, not at once";
  // Slightly late (less than a frame): the schedule holds and the next wait is shorter.
  t += std::chrono::milliseconds(15) + std::chrono::milliseconds(22);
  EXPECT_EQ(limiter.Delay(t, 50), Clock::duration::zero());
  t += std::chrono::milliseconds(1);
  EXPECT_NEAR(std::chrono::duration<double>(limiter.Delay(t, 50)).count(), 0.017, 1e-6);
}

TEST(FrameLimiterTest, TheCapIsASettingAndTheDisplayRateTheDefault) {
  CapGuard guard;
  EXPECT_EQ(FrameLimiter::cap(), 0);
  EXPECT_EQ(FrameLimiter::TargetFps(144), 144);
  EXPECT_EQ(FrameLimiter::TargetFps(0), FrameLimiter::kFallbackFps) << "a display that does not say";
  EXPECT_EQ(FrameLimiter::TargetFps(5000), FrameLimiter::kFallbackFps);
  EXPECT_TRUE(FrameLimiter::SetCap(30));
  EXPECT_EQ(FrameLimiter::TargetFps(144), 30);
  for (int bad : {-1, 5, 1001}) EXPECT_FALSE(FrameLimiter::SetCap(bad)) << bad;
  EXPECT_EQ(FrameLimiter::cap(), 30);
}
}  // namespace
