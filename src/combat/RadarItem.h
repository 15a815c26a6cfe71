#pragma once
// Puts its object on the radar, under its kind, at its first frame (if a radar exists then).
#include "combat/RadarTypes.h"
#include "platform/core/Behaviour.h"

class RadarItem : public Behaviour {
  COMPONENT(RadarItem)
 public:
  RadarTargetType TargetType = RadarTargetType::Rock;
  void Start() override;
};
