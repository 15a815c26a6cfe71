#pragma once
// Game time (scaled, continuous across scene changes), real time, frame time: the clock of the
// current world.
#include "platform/core/World.h"

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 0.333f;

  static double time() { return S().time; }  // game time, seconds since the world began
  static float deltaTime() { return S().inFixedStep ? fixedDeltaTime : S().deltaTime; }
  static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
  static double realtimeSinceStartup() { return S().realTime; }
  static double fixedTime() { return S().fixedTime; }
  static long long frameCount() { return S().frame; }
  static float timeScale() { return S().timeScale; }
  static void SetTimeScale(float s);
  static bool inFixedStep() { return S().inFixedStep; }

 private:
  static TimeState& S() { return World::Current().time; }
};
