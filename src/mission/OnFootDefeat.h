#pragma once
// The on-foot player's death fails the level, unless the fight is already won: the enemies
// still standing fight on until the victory sequence switches them off, and a shot of theirs
// then must not turn the won level into a failure.
#include "platform/core/Behaviour.h"

class OnFootDefeat final : public Behaviour {
  COMPONENT(OnFootDefeat)
 public:
  void Down();
};
