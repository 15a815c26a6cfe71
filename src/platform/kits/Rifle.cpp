/*
 * Fire does a whole shot in one call: it checks, spreads the aim, casts the ray, deals damage,
 * shows the effects and logs the shot. Update only finishes what takes time, comparing the clock
 * with reloadEnds_ and effectsEnd_, where 0 means that nothing is pending. A negative ammo_ stands
 * for a magazine not yet touched, so code here goes through ammo() before counting with it.
 */
#include "platform/kits/Rifle.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"

REFLECT(Rifle, Behaviour) {
  c.Field("fireInterval", &Rifle::fireInterval);
  c.Field("spread", &Rifle::spread);
  c.Field("aimedSpread", &Rifle::aimedSpread);
  c.Field("magazineSize", &Rifle::magazineSize);
  c.Field("reserve", &Rifle::reserve);
  c.Field("reloadTime", &Rifle::reloadTime);
  c.Field("damage", &Rifle::damage);
  c.Field("range", &Rifle::range);
  c.Field("layerMask", &Rifle::layerMask);
  c.Field("muzzle", &Rifle::muzzle);
  c.Field("tracer", &Rifle::tracer);
  c.Field("muzzleFlash", &Rifle::muzzleFlash);
  c.Field("sound", &Rifle::sound);
  c.Field("shotClip", &Rifle::shotClip);
  c.Field("hitClip", &Rifle::hitClip);
  c.Field("onHit", &Rifle::onHit);
  c.Property("ammo", &Rifle::ammo);
  c.Property("reloading", &Rifle::reloading);
  c.Property("shotsFired", &Rifle::shotsFired);
  c.Property("hits", &Rifle::hits);
  c.Handler("Reload", &Rifle::Reload);
}

namespace {
// How long the tracer and the flash stay.
constexpr double kEffectSeconds = 0.05;

// The aim turned by up to `degrees` in a random direction around it.
Vector3 Scatter(Vector3 dir, float degrees) {
  if (!(degrees > 0)) return dir;
  // Close to vertical, the cross product with up shrinks towards zero and gives no usable
  // direction, so a fixed axis takes over.
  const Vector3 side = std::fabs(dir.y) < 0.99f ? Vector3::Cross(Vector3::Up(), dir).Normalized() : Vector3::Right();
  const Vector3 up = Vector3::Cross(dir, side);
  // The angle is drawn evenly, not the area, so shots gather near the aim: with 2.5 degrees, half
  // fall within 1.25.
  const float angle = Random::Range(0.0f, degrees) * Mathf::Deg2Rad;
  const float around = Random::Range(0.0f, 2 * Mathf::PI);
  const Vector3 off = side * std::cos(around) + up * std::sin(around);
  return (dir * std::cos(angle) + off * std::sin(angle)).Normalized();
}

// Searches upwards from the collider, so a hit on a child part counts for the nearest ancestor
// with health. Null means scenery.
CharacterHealth* HealthOf(Collider& c) {
  for (Transform* t = c.transform(); t; t = t->parent())
    if (auto* h = t->gameObject()->GetComponent<CharacterHealth>()) return h;
  return nullptr;
}
}  // namespace

void Rifle::Awake() {
  // Takes the nearest capsule at or above the rifle. If there is none, own_ stays null, so the ray
  // ignores no collider and no target counts as friendly.
  for (Transform* t = transform(); t && !own_; t = t->parent()) own_ = t->gameObject()->GetComponent<CapsuleCollider>();
  if (own_) ownTag_ = own_->gameObject()->tag();
  if (tracer) tracer->SetActive(false);
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

void Rifle::OnDisable() {
  if (tracer) tracer->SetActive(false);
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

void Rifle::Reload() {
  if (reloading() || ammo() >= magazineSize || reserve <= 0) return;
  // Even a reload time of 0 blocks firing until the next Update, which is where the rounds move.
  reloadEnds_ = Time::time() + std::max(reloadTime, 0.0f);
}

void Rifle::Update() {
  const double now = Time::time();
  if (reloading() && now >= reloadEnds_) {
    ammo_ = ammo();
    // With 12 of 30 rounds left and 10 in reserve, this takes min(18, 10) = 10, leaving 22 loaded
    // and none in reserve.
    const int32_t take = std::min(magazineSize - ammo_, reserve);
    ammo_ += take;
    reserve -= take;
    reloadEnds_ = 0;
  }
  if (effectsEnd_ > 0 && now >= effectsEnd_) {
    effectsEnd_ = 0;
    if (tracer) tracer->SetActive(false);
    if (muzzleFlash) muzzleFlash->SetActive(false);
  }
}

bool Rifle::Fire(Vector3 origin, Vector3 direction, bool aiming) {
  if (!isActiveAndEnabled() || reloading()) return false;
  if (!origin.IsFinite() || !direction.IsFinite() || direction.SqrMagnitude() < 1e-8f) return false;
  const double now = Time::time();
  // Time beyond the interval is not carried over: called every 0.05 s with an interval of 0.12,
  // shots leave every 0.15 s.
  if (now - lastShot_ < fireInterval) return false;
  ammo_ = ammo();
  if (ammo_ <= 0) {
    Reload();
    return false;
  }
  lastShot_ = now;
  --ammo_;
  ++shotsFired_;
  const Vector3 dir = Scatter(direction.Normalized(), aiming ? aimedSpread : spread);
  RaycastHit hit;
  Vector3 end = origin + dir * range;
  if (Physics::Raycast(origin, dir, hit, range, static_cast<uint32_t>(layerMask), QueryTriggers::Ignore, own_)) {
    end = hit.point;
    CharacterHealth* h = HealthOf(*hit.collider);
    // No friendly fire: characters of the shooter's own tag stop the shot unharmed.
    const bool friendly = h && own_ && h->gameObject()->tag() == ownTag_;
    if (h && !h->dead() && !friendly) {
      h->TakeDamage(damage);
      ++hits_;
      lastHit_ = now;
      if (sound && hitClip) sound->PlayOneShot(hitClip);
      onHit.Invoke();
    }
  }
  // The muzzle matters only for the tracer and the log; the hit was decided by the ray from
  // `origin`.
  const Vector3 from = muzzle ? muzzle->position() : transform()->position();
  ShowTracer(from, end);
  if (sound && shotClip) sound->PlayOneShot(shotClip);
  ShotLog& log = Heard();
  log.shots[log.next] = {from, now, gameObject()};
  // All rifles in the world share this ring; after slot 15 it returns to 0 and overwrites the
  // oldest shot.
  log.next = (log.next + 1) % log.shots.size();
  if (ammo_ == 0) Reload();
  return true;
}

void Rifle::ShowTracer(Vector3 from, Vector3 to) {
  effectsEnd_ = Time::time() + kEffectSeconds;
  if (muzzleFlash) muzzleFlash->SetActive(true);
  if (!tracer) return;
  const Vector3 d = to - from;
  const float len = d.Magnitude();
  if (len < 1e-3f) return;
  Transform* t = tracer->transform();
  // Centred halfway and stretched to the full length, the bar spans both ends: a 40 m shot puts it
  // at 20 m with a z scale of 40.
  t->SetPositionAndRotation(from + d * 0.5f, Quaternion::LookRotation(d / len));
  const Vector3 s = t->localScale();
  t->SetLocalScale({s.x, s.y, len});
  tracer->SetActive(true);
}
