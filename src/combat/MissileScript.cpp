/*
 * Reacts to a missile's collision by the tag of what it struck and by the side that fired it.
 * OnCollisionEnter picks the case, spawns the effect through Explode, deals the damage or knocks
 * scenery loose, and destroys the missile last. A tag that matches no case leaves the missile as
 * it is.
 */
#include "combat/MissileScript.h"

#include "combat/Breakables.h"
#include "combat/EnemyAI.h"
#include "flight/Difficulty.h"
#include "flight/HelicopterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

REFLECT(MissileScript, Behaviour) {
  c.Required("explosionPrefab", &MissileScript::explosionPrefab);
  c.Field("DamagePower", &MissileScript::DamagePower);
  c.Field("particle_following", &MissileScript::particle_following);
  c.Field("isEnemyMissile", &MissileScript::isEnemyMissile);
}

void MissileScript::Explode() {
  // The effect is optional; without a prefab the damage that follows still happens.
  if (explosionPrefab) explosionPrefab.tmpl->Instantiate(transform()->position(), Quaternion::Identity());
}

void MissileScript::LeaveTrail() {
  Transform* trail = particle_following.Get();
  if (!trail) return;
  // Has to come before the missile is destroyed, so that the trail is no longer its child by then.
  trail->SetParent(nullptr, true);
  // The smoke already out hangs on and fades; no more is made where the missile was.
  if (ParticleSystem* smoke = trail->gameObject()->GetComponent<ParticleSystem>()) smoke->StopEmitting();
}

void MissileScript::OnCollisionEnter(const Collision& c) {
  const bool ground = c.tag == "Ground";
  if (isEnemyMissile) {
    const bool helicopter = c.tag == "Helicopter";
    if (!ground && !helicopter) return;
    Explode();
    LeaveTrail();
    // Runs for ground hits too, with DamagePower as it is; the helicopter is hurt just by a direct
    // hit, with the amount passed through Difficulty.
    CharacterHealth::DamageAround(transform()->position(), 6, static_cast<float>(DamagePower));
    if (helicopter) {
      if (HelicopterController* heli = HelicopterController::Instance.Get())
        heli->GetDamage(Difficulty::EnemyDamage(DamagePower));
      else
        Log::WarnOnce("missile-no-helicopter", "MissileScript: hit a helicopter, but none is flying; no damage");
    }
    GameObject::Destroy(gameObject());
    return;
  }
  const Vector3 at = transform()->position();
  if (ground || c.tag == "Enemy") {
    Explode();
    LeaveTrail();
    // Per collider: a unit with two enemy colliders in reach takes the damage twice.
    for (Collider* hit : Physics::OverlapSphere(at, 15)) {
      GameObject* o = hit->gameObject();
      // Both the tag and the EnemyAI must be on the collider's own object; a collider without them
      // is passed over even if it belongs to a larger unit.
      if (!o || !o->CompareTag("Enemy")) continue;
      if (EnemyAI* enemy = o->GetComponent<EnemyAI>()) enemy->GetDamage(DamagePower);
    }
    CharacterHealth::DamageAround(at, 15, static_cast<float>(DamagePower));
    GameObject::Destroy(gameObject());
    return;
  }
  // Scenery takes no damage here: objects within 10 units are pushed from the missile's position,
  // over the same radius of 10 as the search.
  if (c.tag == "Collapsable") {
    Explode();
    for (Collider* hit : Physics::OverlapSphere(at, 10))
      if (GameObject* o = hit->gameObject()) Breakables::KnockLoose(*o, at, 100, 10, 3);
    GameObject::Destroy(gameObject());
  }
}
