/*
 * Animates a pickup's crate, sign and halo. Awake finds the two optional children, records their
 * resting poses and builds the halo; Update then sets each pose from the resting one and the
 * current game time, so rounding never adds up. One sine wave drives both bobs and the crate's
 * glow, which keeps them in step.
 */
#include "combat/PickupShow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectHash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

REFLECT(PickupShow, Behaviour) {
  c.Field("spin", &PickupShow::spin);
  c.Field("bob", &PickupShow::bob);
  c.Field("period", &PickupShow::period);
  c.Field("glowSize", &PickupShow::glowSize);
}

void PickupShow::Awake() {
  crate_ = transform()->Find("Crate");
  sign_ = transform()->Find("Sign");
  // The phase comes from the instance id, so it stays fixed for this object's life.
  phase_ = 2 * Mathf::PI * EffectHash01(static_cast<uint64_t>(GetInstanceID()), 0, 21);
  Color tint{1, 0.9f, 0.5f, 1};
  if (crate_) {
    crateAt_ = crate_->localPosition();
    crateTurn_ = crate_->localRotation();
    if ((body_ = crate_->gameObject()->GetComponent<MeshRenderer>())) emission_ = body_->emission;
  }
  if (sign_) {
    signAt_ = sign_->localPosition();
    if (const auto* s = sign_->gameObject()->GetComponent<SpriteRenderer>()) tint = s->color;
  }
  // A soft halo in the sign's colour: bursts that overlap as they fade, so it breathes.
  GameObject* halo = GameObject::Create("Glow", transform());
  halo->transform()->SetLocalPosition(crateAt_ + Vector3{0, 1, 0});
  auto* glow = halo->AddComponent<ParticleSystem>();
  glow->loop = true;
  glow->additive = true;
  // A burst every 0.6 seconds that lives 1.2 leaves about two overlapping at a time.
  glow->duration = 0.6f;
  glow->startLifetime = 1.2f;
  glow->startSpeed = 0;
  glow->startSize = glowSize;
  glow->endSize = 1.25f;
  glow->burstCount = 1;
  glow->startColor = {tint.r, tint.g, tint.b, 0.3f};
}

void PickupShow::Update() {
  const float t = static_cast<float>(Time::time());
  // The floor of 0.1 prevents division by zero. With period 2.4 and phase 0 the crest comes at 0.6
  // seconds.
  const float wave = std::sin(2 * Mathf::PI * t / (period > 0.1f ? period : 0.1f) + phase_);
  const Vector3 lift{0, bob * wave, 0};
  if (crate_) {
    crate_->SetLocalPosition(crateAt_ + lift);
    // The spin multiplies from the left, so the crate turns about its parent's up axis whatever
    // its own resting tilt.
    crate_->SetLocalRotation(Quaternion::AngleAxis(spin * t + phase_ * Mathf::Rad2Deg, Vector3::Up()) * crateTurn_);
  }
  if (body_) body_->emission = emission_ + 0.2f * (0.5f + 0.5f * wave);
  if (!sign_) return;
  sign_->SetLocalPosition(signAt_ + lift);
  // Upright, its face toward the camera.
  if (const Camera* eye = Camera::main()) {
    Vector3 toward = eye->transform()->position() - sign_->position();
    toward.y = 0;
    // Skipped when the camera is almost straight above or below, where no horizontal direction is
    // left to face.
    if (toward.SqrMagnitude() > 1e-4f) sign_->SetRotation(Quaternion::LookRotation(-toward.Normalized(), Vector3::Up()));
  }
}
