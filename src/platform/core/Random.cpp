#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace {
// Each world's generator starts from the same seed, so a run repeats without --seed too.
struct Generator {
  std::mt19937_64 engine{12345};
};
}  // namespace

std::mt19937_64& Random::Engine() { return World::Current().Part<Generator>().engine; }

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Own mapping instead of std::uniform_int_distribution so every standard library gives the
  // same sequence for a seed.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 reach both ends exactly.
  double u = static_cast<double>(Engine()() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}
