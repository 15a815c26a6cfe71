#pragma once
// What the difficulty option changes: enemy missile damage, the enemies' time between shots
// and the helicopter's fuel burn, each as a factor on the level data's value. Normal is 1 for
// all three, so a normal game is exactly the level data's.
#include <cstdint>

#include "platform/data/PlayerSettings.h"

struct DifficultyScales {
  float enemyDamage = 1;
  float enemyFireInterval = 1;
  float fuelBurn = 1;
};

namespace Difficulty {
DifficultyScales Of(DifficultyLevel level);
// The scales of the difficulty in force.
inline DifficultyScales Current() { return Of(PlayerSettings::Current().gameplay.difficulty); }
// An enemy's damage at the difficulty in force, rounded to a whole hit.
int32_t EnemyDamage(int32_t damage);
}  // namespace Difficulty
