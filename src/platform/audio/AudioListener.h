#pragma once
// The global listener: one volume over every sound of the app (the master sound level), kept
// by the current world.
#include "platform/core/World.h"

class AudioListener {
 public:
  static float volume() { return S().volume; }
  // Kept within 0..1; anything else (NaN included) is brought into the range.
  static void SetVolume(float v);

 private:
  struct State {
    float volume = 1;
  };
  static State& S() { return World::Current().Part<State>(); }
};
