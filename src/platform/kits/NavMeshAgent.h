#pragma once
// Moves a ground unit along the navigation mesh under it (see NavMeshSurface): give it a destination and it
// walks there on the ground at its speed, turning to face where it goes, and holds once it is
// within its stopping distance of the destination (or at the end of the route). While stopped it stands still; a new destination
// sets it going again.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/kits/NavMesh.h"

class NavMeshAgent final : public Behaviour {
  COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;           // units per second
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0;
  float baseOffset = 0;         // height of the object's origin above the mesh (a hull centred on it)
  bool isStopped = false;

  // False (and the agent stays where it is) when there is no mesh or no route from here.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return OnCurrentMesh(); }
  // Along the route to its end; 0 without a route.
  float remainingDistance() const { return OnCurrentMesh() ? route_.Remaining() : 0.0f; }

  void Awake() override;
  void Update() override;

 private:
  // A route on a mesh the navigation service still holds.
  bool OnCurrentMesh() const;
  Vector3 destination_;
  uint32_t planned_ = 0;  // the service's mesh generation the route was planned in
  Vector3 placed_;  // where this agent last put its object
  NavRoute route_;
};
