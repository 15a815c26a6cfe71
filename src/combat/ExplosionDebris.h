#pragma once
// Pieces an explosion throws out, for the eye only: small chunks of a model that fly off in
// all directions, tumble, fall back to about where they started and shrink away. The pieces
// are made once when the explosion is made and moved on game time with no physics, so they
// touch nothing and the game never reads them; their directions come from the effects' own
// numbers, never the game's random generator.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

class Model;
class Transform;

class ExplosionDebris : public Behaviour {
  COMPONENT(ExplosionDebris)
 public:
  static constexpr int kMostPieces = 24;
  AssetRef<Model> model;
  Color color{0.16f, 0.14f, 0.12f, 1};
  int count = 10;          // pieces, at most kMostPieces
  float speed = 16;        // metres per second, the fastest piece
  float size = 0.7f;       // of the largest piece
  float lifetime = 1.6f;   // seconds until the last has shrunk away
  float gravity = 16;      // metres per second² downward
  float floor = 1;         // metres below the start where a piece comes to rest

  // Where piece `i` of an explosion with id `id` is `t` seconds after it went off, from the
  // start `from`, with the settings above; its tumble and scale beside it.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    float scale;
  };
  Pose PieceAt(int i, long long id, Vector3 from, float t) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::array<Transform*, kMostPieces> pieces_{};
  int made_ = 0;
  double startedAt_ = 0;
  Vector3 from_;
  bool done_ = false;
};
