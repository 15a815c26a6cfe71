#pragma once
// A missile of either side. The player's detonates on the ground or an enemy and damages every
// enemy collider within 15 units, or blows breakables within 10 units loose; the enemies'
// detonates on the ground or the helicopter and damages the helicopter. Anything else it
// touches, it flies on past.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class MissileScript : public Behaviour {
  COMPONENT(MissileScript)
 public:
  TemplateRef explosionPrefab;
  int32_t DamagePower = 25;  // per detonation and per collider hit
  Ref<Transform> particle_following;  // trail; left behind in the world on detonation
  bool isEnemyMissile = false;

  void OnCollisionEnter(const Collision& c) override;

 private:
  void Explode();
  void LeaveTrail();
};
