#pragma once
// A built-in pilot that plays the chosen level of "Gameplay" as a player would: it is a source
// of input (the axes and the keys the player's bindings name for the rotor and the missile, and
// on foot the walker's controls, see OnFootPilot) and reads the scene only as a player sees it:
// where the helicopter, the next ring, the enemies and the pickups are, the gauges on the
// overlay, the ground below. It calls no handler and sets no field, so a run it plays can be
// recorded and replayed like any other.
#include <cstdio>
#include <string>

#include "autopilot/OnFootPilot.h"
#include "platform/core/MathTypes.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"

class GameObject;
class Scene;
class Transform;

class Autopilot final : public InputSource {
 public:
  // Fuel below this share of the tank sends it to the nearest fuel pickup.
  static constexpr float kLowFuel = 0.35f;
  // Fewer missiles than this on the overlay send it to the nearest missile pickup.
  static constexpr int kLowMissiles = 4;

  // `report` gets one line when the level is won (time, fuel, health, and the fight on foot's
  // start and the walker's health where there was one); nullptr: silent.
  explicit Autopilot(std::FILE* report = nullptr) : report_(report) {}
  void Poll(InputFrame& frame) override;

 private:
  void Fly(Scene& scene, GameObject& heli, InputFrame& frame);
  GameObject* NextRing(Scene& scene) const;
  Transform* Target(Scene& scene, Transform& heli, Transform& ring) const;
  bool EnemyAhead(Scene& scene, Transform& heli) const;
  void Propeller(Scene& scene, float wanted, InputFrame& frame);
  void ReportWin(Scene& scene);

  std::FILE* report_;
  int level_ = -1;  // the paths below are made once per level
  std::string checkpoints_, combat_, levelKey_;
  float lastYaw_ = 0;
  bool haveYaw_ = false;
  Vector3 ringAt_, through_, throughHeading_;  // the ring flown to; the one being flown through
  bool haveRing_ = false, passing_ = false;
  bool flewRings_ = false;  // this level's ring route has been flown in this run
  bool reported_ = false;
  OnFootPilot onFoot_;  // the fight after the landing, where the level has one
};
