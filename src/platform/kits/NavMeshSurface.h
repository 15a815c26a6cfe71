#pragma once
// Marks what ground units may walk on. With one or more surfaces in a scene, only the static
// colliders on a surface's object and below it (on its layers, inside its box) make the
// navigation mesh; without any, every static collider of the scene does. The first surface
// also gives the unit size the mesh is built for.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class NavMeshSurface final : public Behaviour {
  COMPONENT(NavMeshSurface)
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxSlope = 45.0f;  // degrees
  float stepHeight = 0.4f;
  float cellSize = 0.3f;
  int32_t layerMask = -1;  // bit n: layer n counts
  Vector3 size;  // box around the object's position that is built; zero: no limit
};
