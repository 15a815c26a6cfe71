#pragma once
// The helicopter's fuel tank: holds the fuel, keeps the overlay's gauge and text current, warns
// while empty and takes refills. The flight model burns the fuel.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class AudioClip;
class AudioSource;

class Gasoline : public Behaviour {
  COMPONENT(Gasoline)
 public:
  float FuelCapacity = 100;
  float CurrentFuel = 100;
  float FuelConsumptionRate = 0.05f;  // per unit of motor force per second
  Ref<AudioSource> audioSource_Gasoline;  // its own clip is the empty-tank warning
  static inline WorldSlot<Gasoline> Instance;

  void Awake() override { Instance = this; }
  void Start() override { WriteFuelText(); }
  void FixedUpdate() override { UpdateGasolineIndicators(); }

  void Add_Gassoline(float Amount, const std::shared_ptr<AudioClip>& clip);
  void UpdateGasolineIndicators();
  void Warning_Gasoline_Empty();

 private:
  void WriteFuelText() const;
  void SetGauge() const;
};
