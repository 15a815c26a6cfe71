/*
 * Add folds flashes into one strength, and At turns that strength into an offset and a roll;
 * without a Clear between frames, old flashes would keep adding to new ones.
 */
#include "platform/render/CameraShake.h"

#include <algorithm>
#include <cmath>

void CameraShake::Add(float size, float distance, float age, float length) {
  if (!(size > 0) || !(length > 0) || !(age >= 0) || age >= length || !std::isfinite(distance)) return;
  const float reach = size * 6 + 20;
  // A 10 m flash reaches 80 m; 40 m away and halfway through, it adds 0.5 * 0.5 * 0.5 = 0.125.
  const float near = std::clamp(1 - distance / reach, 0.0f, 1.0f);
  const float fresh = 1 - age / length;
  strength_ = std::min(1.0f, strength_ + near * near * fresh);
}

CameraShake::Offset CameraShake::At(double t, float share) const {
  const float k = strength_ * std::clamp(std::isfinite(share) ? share : 0.0f, 0.0f, 1.0f);
  if (k <= 0) return {};
  // Sines of unrelated frequencies: an irregular tremble with no generator behind it.
  const double w = std::fmod(t, 1000.0);
  auto wave = [&](double a, double b, double phase) {
    return static_cast<float>(0.6 * std::sin(a * w + phase) + 0.4 * std::sin(b * w + 2 * phase));
  };
  return {{kMaxOffset * k * wave(37.0, 59.0, 0.3), kMaxOffset * k * wave(41.0, 67.0, 1.7), 0},
          kMaxRoll * k * wave(29.0, 53.0, 2.9)};
}
