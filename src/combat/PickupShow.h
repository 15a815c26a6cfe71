#pragma once
// How a pickup catches the eye, for the eye only: its crate turns and bobs with a pulsing glow
// around it, and its sign bobs with it and turns to face the player's camera, so what it gives
// reads from any side. It moves only its own children, never the pickup's trigger, and keeps
// in step with game time (a paused game holds it still); pickups are out of step with each
// other by the effects' own numbers.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class MeshRenderer;
class Transform;

class PickupShow : public Behaviour {
  COMPONENT(PickupShow)
 public:
  float spin = 70;      // degrees a second
  float bob = 0.7f;     // metres up and down
  float period = 2.4f;  // seconds of one bob
  float glowSize = 11;  // metres across the halo

  void Awake() override;
  void Update() override;

 private:
  Transform* crate_ = nullptr;  // the children named "Crate" and "Sign", when there
  Transform* sign_ = nullptr;
  MeshRenderer* body_ = nullptr;
  Vector3 crateAt_, signAt_;
  Quaternion crateTurn_;
  float emission_ = 0;
  float phase_ = 0;
};
