/*
 * Removes the bullet on a timer, while its collisions spawn flashes and loosen scenery.
 */
#include "combat/BulletScript.h"

#include "combat/Breakables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

REFLECT(BulletScript, Behaviour) {
  c.Required("explosionPrefab", &BulletScript::explosionPrefab);
  c.Field("DamagePower", &BulletScript::DamagePower);
  c.State("hited", &BulletScript::hited);
}

Sequence BulletScript::Lifetime() {
  co_await WaitSeconds{3};
  GameObject::Destroy(gameObject());
}

// A hit does not end the bullet, so one that bounces can flash again until Lifetime removes it.
void BulletScript::OnCollisionEnter(const Collision& c) {
  if (c.tag == "Player") return;
  hited = true;
  Log::Info("Aya");
  const Vector3 at = transform()->position();
  if (explosionPrefab) {
    GameObject* flash = explosionPrefab.tmpl->Instantiate(at, Quaternion::Identity());
    flash->transform()->SetEulerAngles({-90, 0, 0});
  }
  // KnockLoose looks for the Rigidbody on the collider's own object, so a body on a parent is not
  // found.
  if (c.tag == "Collapsable" && c.collider) Breakables::KnockLoose(*c.collider->gameObject(), at, 10, 1, 1);
}
