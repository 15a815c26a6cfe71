#pragma once
// Third-person character kit: the health of a character. Damage (bullets, missiles, blasts)
// brings it down; the hit that takes it to zero is the character's death, and onDeath runs
// then, once.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"

class CharacterHealth final : public Behaviour {
  COMPONENT(CharacterHealth)
 public:
  float maxHealth = 100;
  EventList onDeath;

  float health() const;
  bool dead() const { return dead_; }
  // Amounts that are not positive (or NaN) do nothing, and so does anything after death.
  void TakeDamage(float amount);
  // Game time of the last damage taken; far in the past when none.
  double lastDamageTime() const { return lastDamage_; }

  // A blast: every character with a collider within `radius` of `centre` takes `damage`,
  // less with distance (none at the edge), once however many colliders it has there.
  static void DamageAround(Vector3 centre, float radius, float damage);

 private:
  float damage_ = 0;  // taken so far; health is what maxHealth leaves
  bool dead_ = false;
  double lastDamage_ = -1e9;
};
