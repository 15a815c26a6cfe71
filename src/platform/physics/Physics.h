#pragma once
// Queries against the colliders in the world. Layer masks have bit n set for layer n.
// Colliders returned stay valid until the end of the frame.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/MathTypes.h"

class Collider;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class Physics {
 public:
  static constexpr Vector3 gravity{0, -9.81f, 0};
  static constexpr uint32_t AllLayers = 0xffffffffu;

  // Nearest collider along the ray within maxDistance on a layer in the mask. A ray that
  // starts inside a collider does not hit that collider. False for a zero or non-finite
  // direction or origin.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // As above, passing through `ignore` (a character's own capsule, say).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers, const Collider* ignore);
  // A capsule standing upright (height counts both caps) swept from `centre` along
  // `direction`: the first collider it would touch within maxDistance, with the contact point
  // and normal. A collider it already overlaps at the start is not reported (see
  // CapsuleOverlaps). False for a zero or non-finite direction or centre.
  static bool CapsuleCast(Vector3 centre, float radius, float height, Vector3 direction, RaycastHit& hit,
                          float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                          const Collider* ignore = nullptr);
  // How far an upright capsule at `centre` is pushed into other colliders: up to `max`
  // overlaps, each with the direction that pushes the capsule out and the depth. Returns the
  // count. Nothing is allocated.
  struct Overlap {
    Vector3 push;  // unit direction out of the other collider
    float depth = 0;
    Collider* collider = nullptr;
  };
  static int CapsuleOverlaps(Vector3 centre, float radius, float height, Overlap* out, int max,
                             uint32_t layerMask, QueryTriggers triggers, const Collider* ignore = nullptr);
  // Every collider touching the sphere, each once, in the order they were created.
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                              uint32_t layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
};
