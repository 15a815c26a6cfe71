#pragma once
// The light explosions throw on what is near them: each flash of light playing is a warm point
// light, strongest as it starts and gone as it ends, reaching a few times the flash's size. The
// mesh program lights by at most kMax of them, per vertex; of more at once, those that shine
// brightest around the eye are kept. Chosen afresh for each view into fixed storage, so it
// allocates nothing.
#include "platform/core/MathTypes.h"

class FlashLights {
 public:
  static constexpr int kMax = 4;
  static constexpr float kReachPerSize = 3;  // metres of light per metre of flash
  static constexpr float kPeak = 6;          // at its start, in the sun's units of light

  void Clear() { count_ = 0; }
  // A flash at `position`, `size` metres across, `distance` metres from the eye, `age` seconds
  // into the `length` it shines for, at `share` of its full brightness (the player's option).
  void Add(Vector3 position, float size, float distance, float age, float length, float share);

  int count() const { return count_; }
  // Per light: where it is (xyz) and one over its reach squared (w), as the shader takes them.
  const float* places() const { return &places_[0][0]; }
  const float* colors() const { return &colors_[0][0]; }  // its light now, rgb in linear light

 private:
  int count_ = 0;
  float places_[kMax][4] = {};
  float colors_[kMax][3] = {};
  float score_[kMax] = {};  // how much it lights around the eye, brightest first
};
