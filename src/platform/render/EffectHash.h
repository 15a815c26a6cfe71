#pragma once
// The effects' own random numbers: repeatable values worked out from a few keys (an object's
// id, a particle's number, what the value is for), so the look never draws from the game's
// random generator and the same frame always looks the same.
#include <cstdint>

// A value in [0, 1) for the keys `a`, `b`, `c`.
inline float EffectHash01(uint64_t a, uint64_t b, uint64_t c) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^ c * 0x94D049BB133111EBull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}
