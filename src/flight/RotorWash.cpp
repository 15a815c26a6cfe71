#include "flight/RotorWash.h"

#include <algorithm>
#include <cmath>

#include "flight/HelicopterController.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

REFLECT(RotorWash, Behaviour) {
  c.Field("Dust", &RotorWash::Dust);
  c.Field("Smoke", &RotorWash::Smoke);
  c.Field("smokeAt", &RotorWash::smokeAt);
  c.Field("dustHeight", &RotorWash::dustHeight);
  c.Field("dustMost", &RotorWash::dustMost);
  c.Field("smokeBelow", &RotorWash::smokeBelow);
  c.Field("smokeMost", &RotorWash::smokeMost);
}

namespace {
// The motor force of a propeller slider at its top.
constexpr float kFullEngine = 50;

// Plays a looping effect while `k` > 0, with a burst of up to `most` particles.
void Follow(ParticleSystem& p, float k, int most) {
  if (k <= 0) {
    if (p.isPlaying()) p.Stop();
    return;
  }
  p.burstCount = std::max(1, static_cast<int>(std::lround(k * static_cast<float>(most))));
  if (!p.isPlaying()) p.Play();
}
}  // namespace

float RotorWash::DustStrength(float height, float engineForce, float dustHeight) {
  if (!(dustHeight > 0) || !(height >= 0) || !(engineForce > 0)) return 0;
  const float low = std::clamp(1 - height / dustHeight, 0.0f, 1.0f);
  return low * std::clamp(engineForce / kFullEngine * 2, 0.0f, 1.0f);
}

float RotorWash::SmokeStrength(float health, float startHealth, float smokeBelow) {
  if (!(startHealth > 0) || !(smokeBelow > 0) || std::isnan(health)) return 0;
  const float share = health / startHealth;
  return std::clamp((smokeBelow - share) / smokeBelow, 0.0f, 1.0f);
}

void RotorWash::LateUpdate() {
  HelicopterController* heli = HelicopterController::Instance.Get();
  const bool flying = heli && heli->gameObject()->activeInHierarchy();
  if (ParticleSystem* dust = Dust.Get()) {
    const float height = flying ? heli->DistanceToGround() : 0;
    const float k = flying ? DustStrength(height, heli->EngineForce(), dustHeight) : 0;
    // Just above the ground, so the spots are not cut by it.
    if (k > 0)
      dust->transform()->SetPosition(heli->transform()->position() - heli->transform()->up() * height + Vector3{0, 0.8f, 0});
    Follow(*dust, k, dustMost);
  }
  if (ParticleSystem* smoke = Smoke.Get()) {
    const float k = flying ? SmokeStrength(heli->Health, heli->startHealth(), smokeBelow) : 0;
    if (k > 0) smoke->transform()->SetPosition(heli->transform()->TransformPoint(smokeAt));
    Follow(*smoke, k, smokeMost);
  }
}
