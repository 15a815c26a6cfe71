#pragma once
// The light explosions throw on what is near them: each flash of light playing is a warm ball
// of light as wide as the flash, strongest as it starts and gone as it ends, reaching a few
// times its size. The mesh program lights by at most kMax of them, per vertex; of more at
// once, those that light most around the eye are kept. Chosen afresh for each view into fixed
// storage, so it allocates nothing.
#include "platform/core/MathTypes.h"

class FlashLights {
 public:
  static constexpr int kMax = 4;
  static constexpr float kReachPerSize = 4;  // metres of light per metre of flash
  static constexpr float kPeak = 8;          // at its start, in the sun's units of light

  void Clear() { count_ = 0; }
  // A flash at `position`, `size` metres across, `distance` metres from the eye, `age` seconds
  // into the `length` it shines for, at `share` of its full brightness (the player's option).
  void Add(Vector3 position, float size, float distance, float age, float length, float share);

  int count() const { return count_; }
  // Per light, as the shader takes them: where it is (xyz) and one over its reach squared (w);
  // its light now (rgb, linear) and its ball's radius (a).
  const float* places() const { return &places_[0][0]; }
  const float* colors() const { return &colors_[0][0]; }

 private:
  int count_ = 0;
  float places_[kMax][4] = {};
  float colors_[kMax][4] = {};
  float score_[kMax] = {};  // how much it lights around the eye, brightest first
};
