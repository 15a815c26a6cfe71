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
class Transform;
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
  // Where to go now, as of the last update: the next ring, the finish gate or the landing spot;
  // nullptr when the objective is not a place (the fight, a cutscene, the end).
  Transform* target() const { return target_.Get(); }

 private:
  enum class Stage { None, Rings, Finish, Landing, Fight };
  void FindChain();
  Stage Now(int& done, int& total) const;
  Transform* Where(Stage stage, int done) const;

  std::vector<Ref<Cp>> rings_;  // in the order of the chain
  Ref<Finsh_cp> finish_;
  Ref<Transform> target_;
  Stage shown_ = Stage::None;
  int shownDone_ = -1, shownTotal_ = -1;
};
