#pragma once
// Third-person character kit: the player's character steered by input, through the bound
// actions (defaults in brackets). The walk axes move it relative to the camera's heading
// (Sprint: LeftShift runs, Jump: Space), the look turns the camera, Aim (right mouse button)
// aims, FireGun (F or the left mouse button) fires along the camera's view, Reload (R) reloads. While it runs the cursor is locked and hidden.
// A dead character takes no more input.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class CharacterHealth;
class CharacterMotor;
class Rifle;
class ThirdPersonCamera;

class PlayerCharacterControl final : public Behaviour {
  COMPONENT(PlayerCharacterControl)
 public:
  Ref<ThirdPersonCamera> view;
  Ref<Rifle> rifle;
  float turnSpeed = 720;  // degrees per second the body turns toward where it goes or aims

  // The player character that is running, if any: what enemies look for.
  static inline WorldSlot<PlayerCharacterControl> Current;

  bool firing() const { return firing_; }
  bool aiming() const { return aiming_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  CharacterMotor* motor_ = nullptr;
  CharacterHealth* health_ = nullptr;
  bool firing_ = false, aiming_ = false;
};
