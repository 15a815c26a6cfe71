#include "platform/kits/CharacterHealth.h"

#include <algorithm>

#include "platform/core/GameObject.h"

REFLECT(CharacterHealth, Behaviour) {
  c.Field("maxHealth", &CharacterHealth::maxHealth);
  c.Field("onDeath", &CharacterHealth::onDeath);
  c.Property("health", &CharacterHealth::health);
  c.Property("dead", &CharacterHealth::dead);
  c.Handler("TakeDamage", &CharacterHealth::TakeDamage);
}

float CharacterHealth::health() const { return std::max(0.0f, maxHealth - damage_); }

void CharacterHealth::TakeDamage(float amount) {
  if (dead_ || !(amount > 0)) return;
  damage_ += amount;
  if (damage_ < maxHealth) return;
  dead_ = true;  // before the event: a handler that hits again must not die twice
  onDeath.Invoke();
}
