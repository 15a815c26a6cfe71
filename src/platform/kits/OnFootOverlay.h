#pragma once
// Third-person character kit: the on-foot overlay. It shows the player character's health,
// the rounds in the magazine and in reserve (or that it reloads), the objective, and a
// crosshair at the centre of the screen that flashes when a shot hits. Texts are rewritten
// only when what they show changes.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class CharacterHealth;
class Image;
class Rifle;
class Text;

class OnFootOverlay final : public Behaviour {
  COMPONENT(OnFootOverlay)
 public:
  Ref<CharacterHealth> health;
  Ref<Rifle> rifle;
  Ref<Text> healthText;
  Ref<Text> ammoText;
  Ref<Text> objectiveText;
  Ref<Image> crosshair;
  std::string objective = "Clear the area";
  Color crosshairColor{1, 1, 1, 0.8f};
  Color hitColor{1, 0.2f, 0.2f, 1};
  float hitFlashSeconds = 0.15f;

  void Start() override;
  void Update() override;

 private:
  int32_t shownHealth_ = -1, shownAmmo_ = -1, shownReserve_ = -1;
  bool shownReloading_ = false;
};
