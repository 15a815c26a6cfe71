#pragma once
// The level-selection panel of the menu. LevelNo carries the chosen level into play.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class GameObject;

class LevelSelection : public Behaviour {
  COMPONENT(LevelSelection)
 public:
  // 0-based index of the level to play; kept by the world (0 in a new one), not saved.
  static inline WorldValue<int32_t> LevelNo;
  // Entry k: the button at position k, enabled by "Level" + k; child 0 selection marker,
  // child 1 lock marker.
  std::vector<Ref<GameObject>> LevelButton;
  std::vector<Ref<GameObject>> SELECTEDIMG;  // markers hidden before one is shown
  Ref<GameObject> Loading;
  static inline WorldSlot<LevelSelection> instance;
  int32_t levelNoForReward = 0;  // the level an advert reward unlocks

  void Start() override;

  // Enables the level buttons whose progress flag is set.
  void Help_Start();
  void Disableallselecters();
  void SelectLevel(int LevelS);
  void Next_Scene();
  // Rewarded-advert entry points, for an advert service outside the game.
  void showRewardedAd(int number);
  void UnlockLevelsByAd();
};
