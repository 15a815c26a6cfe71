#pragma once
// Marks what ground units may walk on. Each active surface has a navigation mesh of its own,
// built for its unit size from the static colliders on its object and below it (on its
// layers, inside its box); without any surface, every static collider of the scene makes one.
// Units walk the mesh of the surface they stand in. Switching a surface on or off has the
// meshes brought up to date.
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

  void OnEnable() override;
  void OnDisable() override;
};
