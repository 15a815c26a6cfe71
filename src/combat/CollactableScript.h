#pragma once
// A one-time pickup: the helicopter flying through its trigger gets fuel, machine-gun rounds
// or missiles, hears the pickup's sound, and the pickup is gone.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

enum class CollactableType { Gasoline = 0, AmmoMachinegun = 1, AmmoMissile = 2 };
ENUM_INFO(CollactableType, {"Gasoline", 0}, {"AmmoMachinegun", 1}, {"AmmoMissile", 2})

class CollactableScript : public Behaviour {
  COMPONENT(CollactableScript)
 public:
  CollactableType collactableType = CollactableType::Gasoline;
  int32_t Amount = 0;
  AssetRef<AudioClip> audioClip;

  void OnTriggerEnter(Collider& other) override;
};
