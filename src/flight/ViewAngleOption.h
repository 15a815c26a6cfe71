#pragma once
// Gives the camera on its object the field of view of the player's options, plus `offset`
// (the cockpit view is wider than the chase view by its scene value). Applied when it is
// switched on and again after every change of the options.
#include <cstdint>

#include "platform/core/Behaviour.h"

class ViewAngleOption final : public Behaviour {
  COMPONENT(ViewAngleOption)
 public:
  float offset = 0;  // degrees added to the option's angle

  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  void Apply();
  uint64_t applied_ = 0;
};
