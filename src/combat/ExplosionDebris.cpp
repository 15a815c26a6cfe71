/*
 * Moves an explosion's debris by formula instead of simulation. Awake makes the pieces as
 * children, Start fixes the moment and place of origin, and Update asks PieceAt for each pose
 * until the lifetime is over. PieceAt depends just on the settings, index, id, origin and time, so
 * nothing accumulates between frames and a skipped frame changes no path.
 */
#include "combat/ExplosionDebris.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/EffectHash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

REFLECT(ExplosionDebris, Behaviour) {
  c.Field("model", &ExplosionDebris::model);
  c.Field("color", &ExplosionDebris::color);
  c.Field("count", &ExplosionDebris::count);
  c.Field("speed", &ExplosionDebris::speed);
  c.Field("size", &ExplosionDebris::size);
  c.Field("lifetime", &ExplosionDebris::lifetime);
  c.Field("gravity", &ExplosionDebris::gravity);
  c.Field("floor", &ExplosionDebris::floor);
}

ExplosionDebris::Pose ExplosionDebris::PieceAt(int i, long long id, Vector3 from, float t) const {
  const uint64_t key = static_cast<uint64_t>(id), n = static_cast<uint64_t>(i);
  // Mostly outward and up, as off the ground: the upper half of the sphere, a few low.
  const float a = 2 * Mathf::PI * EffectHash01(key, n, 11);
  // The upward share is at least 0.15, and `across` completes a unit vector: up 0.6 gives across
  // 0.8.
  const float up = 0.15f + 0.85f * EffectHash01(key, n, 12);
  const float across = std::sqrt(std::max(0.0f, 1 - up * up));
  const float v = speed * (0.45f + 0.55f * EffectHash01(key, n, 13));
  const Vector3 velocity = Vector3{across * std::cos(a), up, across * std::sin(a)} * v;
  // Falls until it reaches the rest height, then lies there.
  const float rise = velocity.y, g = std::max(gravity, 0.01f), drop = std::max(floor, 0.0f);
  // The later root of rise*t - g*t*t/2 = -drop. With rise 8, g 16 and drop 1 it is (8 + sqrt(96))
  // / 16, about 1.11 seconds.
  const float landing = (rise + std::sqrt(rise * rise + 2 * g * drop)) / g;
  const float flying = std::min(t, landing);
  Vector3 at = from + Vector3{velocity.x, 0, velocity.z} * flying;
  at.y = from.y + rise * flying - 0.5f * g * flying * flying;
  // The fixed 0.3 keeps the axis from having zero length, which could not be normalized.
  const Vector3 axis = Vector3{EffectHash01(key, n, 14) - 0.5f, EffectHash01(key, n, 15) - 0.5f, 0.3f}.Normalized();
  const float spin = (360 + 540 * EffectHash01(key, n, 16)) * flying;
  // Full size while flying, then shrinks away over the last third of its life.
  const float life = std::max(lifetime, 0.01f);
  // With lifetime 1.6 the shrinking starts at about 1.07 seconds and is halfway at 1.33.
  const float shrink = std::clamp((life - t) / (life / 3), 0.0f, 1.0f);
  const float scale = size * (0.45f + 0.55f * EffectHash01(key, n, 17)) * shrink;
  return {at, Quaternion::AngleAxis(spin, axis), scale};
}

void ExplosionDebris::Awake() {
  // pieces_ has kMostPieces slots, so a larger count is cut and a negative one makes none.
  made_ = std::clamp(count, 0, kMostPieces);
  for (int i = 0; i < made_; ++i) {
    GameObject* piece = GameObject::Create("Piece", transform());
    auto* r = piece->AddComponent<MeshRenderer>();
    r->model = model;
    r->color = color;
    pieces_[static_cast<size_t>(i)] = piece->transform();
  }
}

void ExplosionDebris::Start() {
  // Where the explosion was placed, once it is in place.
  startedAt_ = Time::time();
  from_ = transform()->position();
}

void ExplosionDebris::Update() {
  if (done_) return;
  const float t = static_cast<float>(Time::time() - startedAt_);
  if (t >= lifetime) {
    for (int i = 0; i < made_; ++i) pieces_[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    done_ = true;
    return;
  }
  for (int i = 0; i < made_; ++i) {
    const Pose p = PieceAt(i, GetInstanceID(), from_, t);
    Transform* piece = pieces_[static_cast<size_t>(i)];
    // World positions from the stored origin: moving the explosion later does not carry the pieces
    // along.
    piece->SetPosition(p.position);
    piece->SetRotation(p.rotation);
    piece->SetLocalScale({p.scale, p.scale, p.scale});
  }
}
