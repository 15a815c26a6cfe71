#pragma once
// Smooth value noise on an integer lattice, repeatable from a seed: the terrain's land and the
// renderer's noise texture. `period` > 0 makes it tile every `period` cells.
#include <cmath>
#include <cstdint>

namespace value_noise {
inline float Lattice(int x, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// In 0..1, blended smoothly between lattice points.
inline float Value(float x, float z, uint32_t seed, int period = 0) {
  const float fx0 = std::floor(x), fz0 = std::floor(z);
  int ix = static_cast<int>(fx0), iz = static_cast<int>(fz0);
  float fx = x - fx0, fz = z - fz0;
  fx = fx * fx * (3 - 2 * fx);
  fz = fz * fz * (3 - 2 * fz);
  auto at = [&](int a, int b) {
    if (period > 0) a = ((a % period) + period) % period, b = ((b % period) + period) % period;
    return Lattice(a, b, seed);
  };
  const float p = at(ix, iz), q = at(ix + 1, iz), r = at(ix, iz + 1), s = at(ix + 1, iz + 1);
  const float top = p + (q - p) * fx, bottom = r + (s - r) * fx;
  return top + (bottom - top) * fz;
}
}  // namespace value_noise
