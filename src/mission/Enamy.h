#pragma once
// The death hook of an on-foot enemy: its health component's death event calls Die, which
// counts the kill on the game manager and removes the enemy two seconds later.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class Enamy final : public Behaviour {
  COMPONENT(Enamy)
 public:
  // The enemy that reached its first frame last.
  static inline WorldSlot<Enamy> instance;

  void Start() override;
  void Die();
  void Help();  // removes the enemy's object; called by name after Die
};
