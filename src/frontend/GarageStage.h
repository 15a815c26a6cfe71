#pragma once
// The garage's display models in the world: while the garage panel is open they stand in front
// of the menu camera, turning, so the player sees the helicopter the garage shows; otherwise
// they are hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class GameObject;

class GarageStage final : public Behaviour {
  COMPONENT(GarageStage)
 public:
  Ref<GameObject> panel;   // the garage panel
  Ref<GameObject> models;  // parent of the display models the garage switches
  Vector3 offset{0, -0.8f, 12};  // from the camera, in its own axes
  float degreesPerSecond = 35;

  void LateUpdate() override;

 private:
  float angle_ = 0;
};
