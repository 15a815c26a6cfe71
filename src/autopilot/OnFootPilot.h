#pragma once
// The built-in pilot's hands on foot, after a landing that hands over to a fight: it plays
// through the walker's controls (the move and look axes, the aim button, the fire key, reload
// and jump) and reads the arena as a player sees it: where the walker, the camera's view, the
// enemies still standing and the scenery are, and the health and rounds the overlay shows.
// It turns the view to the nearest enemy in sight, fires in bursts once the aim is on it,
// steps side to side meanwhile (their aim trails a moving target) at a middle distance (their
// shots spread wide at range, its own hardly), runs behind scenery when hurt, reloads an
// empty magazine, and jumps when stuck. Enemies out of sight it goes after from a distance:
// to a spot that shows them from far enough, never round a corner into a near one.
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/input/InputSource.h"

class Collider;
class GameObject;
class Scene;
class Transform;

class OnFootPilot {
 public:
  // Below this health (of 100), a hit sends the walker behind scenery.
  static constexpr int kCoverHealth = 50;

  // The arena being fought in: "/Ju/ArenaN". Forgets the one before.
  void Arena(std::string path);
  // One frame of the fight: what to hold.
  void Play(Scene& scene, InputFrame& frame);
  // Whether this arena's fight has begun, when, and the walker's health as last shown.
  bool fought() const { return startedAt_ >= 0; }
  double startedAt() const { return startedAt_; }
  int healthShown() const { return lastHealth_; }

 private:
  struct Cover {
    Vector3 centre;
    float reach = 0;  // from the centre to a spot just past its side
  };
  struct Sight {
    Transform* enemy = nullptr;
    Vector3 chest;
    float distance = 0;
  };
  void Survey(GameObject& arena);
  // The nearest enemy in sight of `eye` (preferring the one aimed at), and the nearest
  // standing anywhere (`anyLeft`, `closest`).
  Sight Nearest(GameObject& arena, Vector3 eye, Vector3 walker, const Collider* own, bool& anyLeft,
                Vector3& closest) const;
  bool FindCover(Vector3 walker, Vector3 threat, const Collider* own, Vector3& spot) const;
  // With no enemy in sight: a step (a flat direction) to a nearby spot with open ground from
  // which `enemy` would be in sight and not too close; failing that, with it near, the step
  // away from it. Zero: none fits.
  static Vector3 Reposition(Vector3 walker, Vector3 enemy, const Collider* own, bool near);
  // Holds the move axes to go along `world` (flattened) relative to the view's heading.
  static void Walk(Vector3 world, Vector3 viewForward, InputFrame& frame);
  // Holds the look axes to turn the view toward `point`; returns the aim's error in degrees.
  float LookAt(Vector3 point, const Transform& eye, bool invertY, InputFrame& frame) const;

  std::string arena_;
  std::vector<Cover> covers_;  // the arena's scenery tall enough to hide behind, found once
  const GameObject* surveyed_ = nullptr;  // the arena they were found in (compared, never read)
  const Transform* target_ = nullptr;     // the enemy aimed at last frame (compared, never read)
  double startedAt_ = -1;
  int lastHealth_ = -1;
  double hurtAt_ = -1e9;
  bool firing_ = false;
  double burstFrom_ = -1e9, pauseUntil_ = -1e9;
  double coverUntil_ = -1e9;
  Vector3 coverSpot_;
  double strafeFlip_ = 0;
  float strafe_ = 1;
  // Stuck: the walker meant to go somewhere and has hardly moved since `progressAt_`.
  Vector3 progressFrom_;
  double progressAt_ = 0;
  double detourUntil_ = -1e9;
  // Out of sight of them all: the step being taken, chosen again every so often.
  Vector3 step_;
  double stepUntil_ = -1e9;
  float detour_ = 1;
};
