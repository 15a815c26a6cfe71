#pragma once
// How a pilot steers the helicopter toward a point with the stick: the autopilot flies by it,
// and the route pilot tool writes route scripts with it.
#include <algorithm>
#include <cmath>

#include "platform/core/MathTypes.h"

namespace Steering {
inline constexpr float kPi = 3.14159265f;

// An angle in degrees into (-180, 180].
inline float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}
// The compass heading from `from` to `to`, in degrees (0 along +z, 90 along +x).
inline float Bearing(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 180 / kPi; }

struct Stick {
  float turn = 0;     // Horizontal, -1..1
  float forward = 0;  // Vertical, 0..1
};
// `off` is the target's bearing less the heading, `yawRate` how fast the heading turns
// (degrees a second), `distance` the target's distance across the ground, `height` the
// helicopter's own.
inline Stick Toward(float off, float yawRate, float distance, float height) {
  Stick s;
  s.turn = std::clamp(off / 20.0f - yawRate / 40.0f, -1.0f, 1.0f);
  // Slower while the nose is off the target: the turn is tighter, and close to it a wide arc
  // would miss it.
  const float a = std::fabs(off);
  s.forward = a > 60 ? 0.0f : a > 35 ? 0.4f : a > 15 ? 0.7f : 1.0f;
  if (distance < 50 && a > 10) s.forward = std::min(s.forward, 0.3f);
  if (distance < 25 && a > 20) s.forward = 0;
  // On the pad the stick does nothing yet: climb first.
  if (height < 4) s.turn = 0, s.forward = 0;
  return s;
}
}  // namespace Steering
