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
  // Every collider touching the sphere, each once, in the order they were created.
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                              uint32_t layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
};
