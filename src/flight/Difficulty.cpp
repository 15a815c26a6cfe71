/*
 * Maps a difficulty level to its factors and applies the damage factor to enemy hits.
 */
#include "flight/Difficulty.h"

#include <cmath>
#include <limits>

DifficultyScales Difficulty::Of(DifficultyLevel level) {
  switch (level) {
    case DifficultyLevel::Easy: return {0.5f, 1.5f, 0.75f};
    case DifficultyLevel::Hard: return {1.5f, 0.75f, 1.25f};
    case DifficultyLevel::Normal: break;
  }
  return {};
}

int32_t Difficulty::EnemyDamage(int32_t damage) {
  // A damage of 25 becomes 13 on Easy (from 12.5) and 38 on Hard (from 37.5). Clamping precedes
  // the cast because converting an out-of-range double is undefined.
  const double scaled = std::round(static_cast<double>(damage) * Current().enemyDamage);
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(scaled < lo ? lo : scaled > hi ? hi : scaled);
}
