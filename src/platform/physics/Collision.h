#pragma once
// What a collision hook is told about the other party of a contact.
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // unit, pointing from the other collider toward the one receiving the hook
  float separation = 0;  // negative while the two overlap
};

// Handed to OnCollisionEnter / OnCollisionExit; valid only during the hook.
// A party removed since the contact began reads as null here, while `tag` keeps the tag its
// object had; an exit carries no contact points (the contact is gone).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // the rigid body it belongs to, if any
  std::string tag;                   // its object's tag
  std::vector<ContactPoint> contacts;
  // The other party's velocity minus the receiver's: at the step in which the contact began
  // (before it was resolved) for an enter, at the end for an exit.
  Vector3 relativeVelocity;
};
