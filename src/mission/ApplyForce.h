#pragma once
// Bounce pad: every body that starts touching this object is kicked upwards.
#include "platform/core/Behaviour.h"

class ApplyForce final : public Behaviour {
  COMPONENT(ApplyForce)
 public:
  float strength = 10;  // size of the upward impulse

  void OnCollisionEnter(const Collision& collision) override;
};
