/*
 * Keeps a character's damage as a running total and spreads a blast over the characters near it.
 * DamageAround hands each character it finds to TakeDamage, so the checks on the amount and on
 * death, and the one call of onDeath, sit in a single place.
 */
#include "platform/kits/CharacterHealth.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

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
  lastDamage_ = Time::time();
  if (damage_ < maxHealth) return;
  dead_ = true;  // before the event: a handler that hits again must not die twice
  onDeath.Invoke();
}

void CharacterHealth::DamageAround(Vector3 centre, float radius, float damage) {
  if (!centre.IsFinite() || !(radius > 0) || !(damage > 0)) return;
  std::vector<CharacterHealth*> hit;
  for (Collider* c : Physics::OverlapSphere(centre, radius, Physics::AllLayers, QueryTriggers::Ignore)) {
    CharacterHealth* h = nullptr;
    // Climbs to the nearest ancestor with health, so a collider on a limb counts for its
    // character.
    for (Transform* t = c->transform(); t && !h; t = t->parent()) h = t->gameObject()->GetComponent<CharacterHealth>();
    if (!h || std::find(hit.begin(), hit.end(), h) != hit.end()) continue;
    hit.push_back(h);
    const float d = Vector3::Distance(centre, h->transform()->position());
    // Falls off in a straight line: damage 100 with radius 4 gives 75 at distance 1. A collider
    // can reach into the sphere while its character's position lies outside; the factor is then 0
    // and TakeDamage ignores it.
    h->TakeDamage(damage * std::max(0.0f, 1 - d / radius));
  }
}
