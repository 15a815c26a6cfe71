#pragma once
// The level-selection panel of the menu. LevelNo carries the chosen level into play.
#include <cstdint>

#include "platform/core/Behaviour.h"

class LevelSelection : public Behaviour {
  COMPONENT(LevelSelection)
 public:
  // 0-based index of the level to play; process-wide, 0 at start, not saved.
  static inline int32_t LevelNo = 0;
};
