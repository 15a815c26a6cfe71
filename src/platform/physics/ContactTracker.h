#pragma once
// Finds which pairs of colliders touch after a physics step, compares with the step before and
// tells the behaviours. Internal to physics.
//
// A pair counts while one of its manifolds has a point at distance <= 0. Solid pairs need a
// dynamic body on one side, trigger pairs a body of any kind. Per step, in pair order (lower
// collider id first; within a pair the lower id's side hears first): contacts ended since the
// last step by a collider leaving (disabled, removed, switched to trigger), then trigger
// enters, collision begins, and collision ends.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;
class Collider;
class GameObject;

class ContactTracker {
 public:
  void Collect(btDispatcher& dispatcher);
  void Deliver();
  // The collider leaves the world: its solid contacts end (reported at the next delivery).
  void EndContactsOf(const Collider& c);
  void Clear();

 private:
  enum class Kind { Enter, Begin, End };
  struct Touch {
    int64_t idA, idB;
    Collider* a;
    Collider* b;
    bool trigger;
    const btPersistentManifold* manifold;
    bool aIsBody0;
  };
  struct Pair {
    int64_t idA, idB;
    Collider* a;
    Collider* b;
    bool trigger;
  };
  struct Event {
    Kind kind;
    int64_t idA, idB;
    Ref<Collider> a, b;
    // Who hears it: the collider's object and its body's object, fixed when the event is made
    // so that they still hear of a contact ended by their own collider's removal.
    Ref<GameObject> objA, bodyA, objB, bodyB;
    std::string tagA, tagB;
    Vector3 velA, velB;
    size_t firstPoint = 0, pointCount = 0;  // points_ entries, normals toward a
  };

  static Vector3 VelocityOf(const Collider& c, bool before);
  void AddEvent(std::vector<Event>& into, Kind kind, const Pair& p, bool before);
  void AddPoints(Event& e, size_t fromTouch);
  void Send(Event& e, bool toA);
  void SendTo(GameObject* go, Kind kind, Collider* other);  // other is set for enters

  std::vector<Touch> touches_;
  std::vector<Pair> current_, next_;
  std::vector<Event> ended_;   // by colliders leaving, waiting for the next delivery
  std::vector<Event> events_;  // of this step, in delivery order
  std::vector<ContactPoint> points_;
  Collision collision_;
  uint64_t epoch_ = 0;  // changes on Clear, so a delivery under way stops
};
