#pragma once
// Third-person character kit: the health of a character. Damage brings it down; the hit that
// takes it to zero is the character's death, and onDeath runs then, once.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

class CharacterHealth final : public Behaviour {
  COMPONENT(CharacterHealth)
 public:
  float maxHealth = 100;
  EventList onDeath;

  float health() const;
  bool dead() const { return dead_; }
  // Amounts that are not positive (or NaN) do nothing, and so does anything after death.
  void TakeDamage(float amount);

 private:
  float damage_ = 0;  // taken so far; health is what maxHealth leaves
  bool dead_ = false;
};
