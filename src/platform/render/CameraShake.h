#pragma once
// How hard the drawn view shakes from the explosions going off near it. It is worked out afresh
// each frame from the flashes playing, so it keeps nothing from frame to frame, and its wobble
// is a function of game time alone: no random numbers are drawn, and a paused game holds still.
// It moves only the picture, never an object the game reads.
#include "platform/core/MathTypes.h"

class CameraShake {
 public:
  struct Offset {
    Vector3 position;  // metres along the camera's own right, up and forward axes
    float roll = 0;    // degrees about its forward axis
  };
  static constexpr float kMaxOffset = 0.7f, kMaxRoll = 1.8f;

  void Clear() { strength_ = 0; }
  // A flash `size` metres across, `distance` metres from the eye, `age` seconds into the
  // `length` it shines for. Near and fresh flashes shake most; beyond a few sizes, none.
  void Add(float size, float distance, float age, float length);
  float strength() const { return strength_; }  // 0..1

  // At game time `t`, scaled by `share`, the player's option (0 keeps the view still).
  Offset At(double t, float share) const;

 private:
  float strength_ = 0;
};
