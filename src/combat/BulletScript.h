#pragma once
// A machine-gun bullet: lives 3 seconds, flashes at everything it touches except the player,
// and knocks loose breakable objects. It does no damage.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

class BulletScript : public Behaviour {
  COMPONENT(BulletScript)
 public:
  TemplateRef explosionPrefab;  // the hit flash
  int32_t DamagePower = 5;      // carried, never applied
  bool hited = false;

  void Start() override { StartSequence(Lifetime()); }
  void OnCollisionEnter(const Collision& c) override;
  Sequence Lifetime();
};
