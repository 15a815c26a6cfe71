#pragma once
// Game time (scaled, continuous across scene changes), real time, frame time.

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 0.333f;

  static double time() { return time_; }            // game time, seconds since start
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double realtimeSinceStartup() { return realTime_; }
  static double fixedTime() { return fixedTime_; }
  static long long frameCount() { return frame_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s);
  static bool inFixedStep() { return inFixedStep_; }

 private:
  friend class Runtime;
  friend class TimeTestAccess;
  static inline double time_ = 0;
  static inline double realTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline long long frame_ = 0;
  static inline bool inFixedStep_ = false;
};
