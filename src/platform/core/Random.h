#pragma once
// The one random generator of the game (the current world's), seeded by --seed so runs repeat
// exactly.
#include <cstdint>
#include <random>

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [a, b); a when b <= a.
  static int Range(int a, int b);
  // Uniform real in the closed interval [a, b].
  static float Range(float a, float b);
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& Engine();
};
