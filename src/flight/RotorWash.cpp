/*
 * Turns the helicopter's height, motor force and health into strengths from 0 to 1 each frame, and
 * uses them to place, size, start and stop three particle effects. Dust and spray share one
 * strength, and whichever does not suit the ground gets 0. With no active helicopter the strengths
 * are 0, so the effects stop.
 */
#include "flight/RotorWash.h"

#include <algorithm>
#include <cmath>

#include "flight/HelicopterController.h"
#include "flight/WaterSurfaces.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

REFLECT(RotorWash, Behaviour) {
  c.Field("Dust", &RotorWash::Dust);
  c.Field("Smoke", &RotorWash::Smoke);
  c.Field("Spray", &RotorWash::Spray);
  c.Field("Water", &RotorWash::Water);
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
  // A faint but nonzero strength still gets one particle: 0.01 of 24 rounds to 0 and is raised to
  // 1.
  p.burstCount = std::max(1, static_cast<int>(std::lround(k * static_cast<float>(most))));
  if (!p.isPlaying()) p.Play();
}
}  // namespace

float RotorWash::DustStrength(float height, float engineForce, float dustHeight) {
  // The negated tests also turn NaN into 0. Height 4 of 16 gives 0.75 and force 20 gives 0.8, so
  // the result is 0.6; the motor term is full from force 25 up.
  if (!(dustHeight > 0) || !(height >= 0) || !(engineForce > 0)) return 0;
  const float low = std::clamp(1 - height / dustHeight, 0.0f, 1.0f);
  return low * std::clamp(engineForce / kFullEngine * 2, 0.0f, 1.0f);
}

float RotorWash::SmokeStrength(float health, float startHealth, float smokeBelow) {
  // Health 30 of 100 with smokeBelow 0.75 gives 0.45 / 0.75 = 0.6. Health below zero stays at 1.
  if (!(startHealth > 0) || !(smokeBelow > 0) || std::isnan(health)) return 0;
  const float share = health / startHealth;
  return std::clamp((smokeBelow - share) / smokeBelow, 0.0f, 1.0f);
}

void RotorWash::LateUpdate() {
  HelicopterController* heli = HelicopterController::Instance.Get();
  const bool flying = heli && heli->gameObject()->activeInHierarchy();
  ParticleSystem* dust = Dust.Get();
  ParticleSystem* spray = Spray.Get();
  if (dust || spray) {
    const float height = flying ? heli->DistanceToGround() : 0;
    const Vector3 ground = flying ? heli->transform()->position() - heli->transform()->up() * height : Vector3{};
    const std::optional<float> over = flying && spray ? WaterSurfaceOver(Water, ground) : std::nullopt;
    const bool water = over.has_value();
    const float surface = over.value_or(ground.y);
    // Over water the rotor blows at its surface, nearer than the bottom.
    const float above = height - (surface - ground.y);
    const float k = flying ? DustStrength(above, heli->EngineForce(), dustHeight) : 0;
    // Just above the surface, so the spots are not cut by it.
    if (k > 0 && dust && !water) dust->transform()->SetPosition(ground + Vector3{0, 0.8f, 0});
    // Water is looked up only when there is a spray effect, so spray is not null here.
    if (k > 0 && water) spray->transform()->SetPosition({ground.x, surface + 0.6f, ground.z});
    if (dust) Follow(*dust, water ? 0 : k, dustMost);
    if (spray) Follow(*spray, water ? k : 0, dustMost);
  }
  if (ParticleSystem* smoke = Smoke.Get()) {
    const float k = flying ? SmokeStrength(heli->Health, heli->startHealth(), smokeBelow) : 0;
    if (k > 0) smoke->transform()->SetPosition(heli->transform()->TransformPoint(smokeAt));
    Follow(*smoke, k, smokeMost);
  }
}
