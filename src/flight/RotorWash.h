#pragma once
// What the flying helicopter stirs up and trails, for the eye only: dust blown out along the
// ground under the rotor while it is low and the motor is running (spray instead where the
// ground under it is under water), and smoke from its engine deck that thickens as its health
// drops. It moves and plays its own effects (objects of its
// own, so the helicopters stay as they are) and only reads the flight model.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class MeshRenderer;
class ParticleSystem;

class RotorWash : public Behaviour {
  COMPONENT(RotorWash)
 public:
  Ref<ParticleSystem> Dust;   // moved each frame to the ground under the helicopter
  Ref<ParticleSystem> Smoke;  // kept on the engine deck, world space so it trails
  Ref<ParticleSystem> Spray;  // instead of the dust, on the water's surface
  std::vector<Ref<MeshRenderer>> Water;  // water surfaces: planes, or the tops of boxes
  Vector3 smokeAt{0, 0.9f, -2.2f};  // where the smoke leaves, in the helicopter's own axes
  float dustHeight = 16;      // metres above the ground where the dust starts
  int dustMost = 24;          // particles a burst holds low over the ground at full power
  float smokeBelow = 0.75f;   // share of the starting health where smoke begins
  int smokeMost = 6;          // particles a burst holds at no health left

  // 0..1: how hard the dust blows (height and motor), and how thick the smoke is (damage).
  static float DustStrength(float height, float engineForce, float dustHeight);
  static float SmokeStrength(float health, float startHealth, float smokeBelow);

  void LateUpdate() override;
};
