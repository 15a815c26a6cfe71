#pragma once
// The garage of the menu. _index is the helicopter shown there, which is also the one flown.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class GameObject;
class Text;

class VehicleSelection : public Behaviour {
  COMPONENT(VehicleSelection)
 public:
  // 0-based garage index of the helicopter to fly; kept by the world (0 in a new one), not saved.
  static inline WorldValue<int32_t> _index;

  std::vector<Ref<GameObject>> Panel;    // 0 not enough coins, 1 purchase done
  std::vector<Ref<GameObject>> Vehicle;  // display models; the ring of helicopters
  std::vector<Ref<GameObject>> Spec;     // card with the figures of each helicopter
  std::vector<int32_t> VehiclePrice;     // coins per helicopter
  Ref<GameObject> buyButton;
  Ref<GameObject> selectButton;
  Ref<GameObject> Loading;
  Ref<Text> totalCoins;
  Ref<Text> price;
  float currentRotation = 0;
  static inline WorldSlot<VehicleSelection> Instance;

  void Start() override;

  // Shows helicopter _index with its card, price, buttons and the purse.
  void SetVehicle();
  void DisableAllVehicles();
  void Left();
  void Right();
  void Buy();
  void Ok();
  void SelectVehicle();
  // Advert reward and advert failure, for an advert service outside the game.
  void WatchAd();
  void NetworkEror();
  void Back();
  void Rim(int I);

  Sequence buy();

 private:
  bool Owned(int k) const;
  void Show(const Ref<GameObject>& obj, bool on) const;
  void SetText(const Ref<Text>& text, int32_t value) const;
};
