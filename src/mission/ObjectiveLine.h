#pragma once
// The overlay's line that says what to do now: the rings of the level still to fly through,
// the landing, the on-foot fight. It reads the level's state from the game manager and the
// active flags of the checkpoint chain; it changes nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Cp;
class Finsh_cp;
class GameManger;
class Text;

class ObjectiveLine final : public Behaviour {
  COMPONENT(ObjectiveLine)
 public:
  Ref<GameManger> manager;
  Ref<Text> text;
  int32_t enemiesToDefeat = 4;  // the kill counter completes the fight at this count

  void Start() override;
  void Update() override;

 private:
  enum class Stage { None, Rings, Finish, Landing, Fight };
  void FindChain();
  Stage Now(int& done, int& total) const;

  std::vector<Ref<Cp>> rings_;  // in the order of the chain
  Ref<Finsh_cp> finish_;
  Stage shown_ = Stage::None;
  int shownDone_ = -1, shownTotal_ = -1;
};
