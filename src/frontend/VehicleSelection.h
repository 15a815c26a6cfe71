#pragma once
// The garage of the menu. _index is the helicopter shown there, which is also the one flown.
#include <cstdint>

#include "platform/core/Behaviour.h"

class VehicleSelection : public Behaviour {
  COMPONENT(VehicleSelection)
 public:
  // 0-based garage index of the helicopter to fly; process-wide, 0 at start, not saved.
  static inline int32_t _index = 0;
};
