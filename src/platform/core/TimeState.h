#pragma once
// The clock of one world; Time reads it and the frame loop moves it.
struct TimeState {
  double time = 0;  // game time
  double realTime = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  long long frame = 0;
  bool inFixedStep = false;
};
