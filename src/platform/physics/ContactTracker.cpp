/*
 * Turns Bullet's contact manifolds into enter, begin and end hooks by comparing the pairs touching
 * now with those of the previous step. Collect fills touches_, reduces it to the unique pairs in
 * next_, walks that against current_ to queue events_, then swaps the two lists. Deliver must
 * follow Collect, since it reads the events and contact points Collect left behind. Contacts cut
 * short between steps by EndContactsOf wait in ended_ and join the next Collect. Hooks may call
 * back into physics, so Clear bumps epoch_ and each sending level checks it before going on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool Dynamic(const Rigidbody* r) { return r && !r->isKinematic(); }

template <typename T>
bool PairLess(const T& x, const T& y) {
  // Orders by the lower id first and then the higher, so (2,9) comes before (3,4). Sorting and the
  // pair walk in Collect both rely on this one order.
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
}  // namespace

// With `before` set, gives the velocity PrepareBodies saved ahead of the step, because the solver
// has already changed the live one by the time contacts are collected. A collider without a body
// counts as at rest.
Vector3 ContactTracker::VelocityOf(const Collider& c, bool before) {
  const Rigidbody* r = c.slot_->body;
  if (!r) return {};
  return before ? FromBt(r->slot_->velocityBefore) : r->velocity();
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touches_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // One penetrating point is enough to accept the manifold. Its child indices also tell
    // ColliderOf which part of a compound body was hit.
    const btManifoldPoint* touching = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (m->getContactPoint(j).getDistance() <= 0) {
        touching = &m->getContactPoint(j);
        break;
      }
    if (!touching) continue;  // bounding boxes overlap, shapes do not
    Collider* c0 = PhysicsWorld::ColliderOf(m->getBody0(), touching->m_index0);
    Collider* c1 = PhysicsWorld::ColliderOf(m->getBody1(), touching->m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    Rigidbody* r0 = c0->slot_->body;
    Rigidbody* r1 = c1->slot_->body;
    if (r0 && r0 == r1) continue;  // parts of one body
    const bool trigger = c0->isTrigger() || c1->isTrigger();
    if (trigger ? !(r0 || r1) : !(Dynamic(r0) || Dynamic(r1))) continue;
    // Bullet may list the two bodies in either order. Putting the lower id in `a` gives a pair the
    // same key in every step, and aIsBody0 remembers the swap for the normals.
    const bool first0 = c0->GetInstanceID() < c1->GetInstanceID();
    Touch t{};
    t.a = first0 ? c0 : c1;
    t.b = first0 ? c1 : c0;
    t.idA = t.a->GetInstanceID();
    t.idB = t.b->GetInstanceID();
    t.trigger = trigger;
    t.manifold = m;
    t.aIsBody0 = first0;
    touches_.push_back(t);
  }
  // Two colliders can share several manifolds. Sorting makes these neighbours, so comparing with
  // next_.back() is enough to drop duplicates, and AddPoints can read them as one run.
  std::sort(touches_.begin(), touches_.end(), PairLess<Touch>);

  next_.clear();
  for (const Touch& t : touches_)
    if (next_.empty() || next_.back().idA != t.idA || next_.back().idB != t.idB)
      next_.push_back({t.idA, t.idB, t.a, t.b, t.trigger});

  // Ends caused by colliders leaving come first: they happened before this step.
  events_.clear();
  points_.clear();
  std::sort(ended_.begin(), ended_.end(), PairLess<Event>);
  for (Event& e : ended_) events_.push_back(std::move(e));
  ended_.clear();

  // Enter, then begin, then end; each group in pair order. One walk over both pair lists per
  // kind puts them in that order without sorting (which would allocate every step).
  for (const Kind kind : {Kind::Enter, Kind::Begin, Kind::End}) {
    // A merge walk over two sorted lists: a pair found in current_ alone has ended, one in next_
    // alone has started, and one in both is still touching and makes no event. With current_ {1-2,
    // 1-3} and next_ {1-3, 2-3}, 1-2 ends and 2-3 starts.
    size_t i = 0, j = 0, touch = 0;
    while (i < current_.size() || j < next_.size()) {
      if (j == next_.size() || (i < current_.size() && PairLess(current_[i], next_[j]))) {
        if (kind == Kind::End && !current_[i].trigger) AddEvent(events_, Kind::End, current_[i], false);
        ++i;
      } else if (i == current_.size() || PairLess(next_[j], current_[i])) {
        const Kind starts = next_[j].trigger ? Kind::Enter : Kind::Begin;
        if (kind == starts) {
          AddEvent(events_, kind, next_[j], true);
          // `touch` moves forward without being reset within the walk, which works because
          // touches_ and next_ share the same order.
          if (kind == Kind::Begin) {
            while (touches_[touch].idA != next_[j].idA || touches_[touch].idB != next_[j].idB) ++touch;
            AddPoints(events_.back(), touch);
          }
        }
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
  }
  current_.swap(next_);
}

void ContactTracker::AddEvent(std::vector<Event>& into, Kind kind, const Pair& p, bool before) {
  Event& e = into.emplace_back();
  e.kind = kind;
  e.idA = p.idA;
  e.idB = p.idB;
  e.a = p.a;
  e.b = p.b;
  e.objA = p.a->gameObject();
  e.objB = p.b->gameObject();
  if (Rigidbody* r = p.a->slot_->body) e.bodyA = r->gameObject();
  if (Rigidbody* r = p.b->slot_->body) e.bodyB = r->gameObject();
  e.tagA = p.a->gameObject()->tag();
  e.tagB = p.b->gameObject()->tag();
  e.velA = VelocityOf(*p.a, before);
  e.velB = VelocityOf(*p.b, before);
}

void ContactTracker::AddPoints(Event& e, size_t touch) {
  // Gathers the points of the whole run of touches for this pair. The event stores a start index
  // and a count instead of pointers, since points_ may reallocate as later events add to it.
  e.firstPoint = points_.size();
  for (; touch < touches_.size() && touches_[touch].idA == e.idA && touches_[touch].idB == e.idB;
       ++touch) {
    const Touch& t = touches_[touch];
    for (int k = 0; k < t.manifold->getNumContacts(); ++k) {
      const btManifoldPoint& p = t.manifold->getContactPoint(k);
      if (p.getDistance() > 0) continue;
      // Bullet's normal points from body 1 toward body 0.
      btVector3 n = t.aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
      points_.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                         FromBt(n), p.getDistance()});
    }
  }
  e.pointCount = points_.size() - e.firstPoint;
}

void ContactTracker::Deliver() {
  // Clear empties events_, so after a hook that caused it the loop must stop before touching
  // another element. Hooks that merely remove colliders append to ended_, which leaves events_
  // unchanged here.
  const uint64_t epoch = epoch_;
  for (size_t i = 0; i < events_.size(); ++i) {
    Send(events_[i], true);
    if (epoch != epoch_) return;
    Send(events_[i], false);
    if (epoch != epoch_) return;
  }
  events_.clear();
}

void ContactTracker::Send(Event& e, bool toA) {
  GameObject* own = toA ? e.objA.Get() : e.objB.Get();
  GameObject* bodyObject = toA ? e.bodyA.Get() : e.bodyB.Get();
  if (!own && !bodyObject) return;
  Collider* other = toA ? e.b.Get() : e.a.Get();
  if (e.kind == Kind::Enter) {
    // An enter hook takes the other collider by reference, so the event is dropped once that
    // collider is gone. Collision hooks still run, with null pointers and the saved tag.
    if (!other) return;
  } else {
    collision_.collider = other;
    collision_.gameObject = other ? other->gameObject() : nullptr;
    collision_.rigidbody = other ? other->slot_->body : nullptr;
    collision_.tag = toA ? e.tagB : e.tagA;
    // If A moves at (3,0,0) and B at (1,0,0), A is told (-2,0,0) and B is told (2,0,0).
    collision_.relativeVelocity = toA ? e.velB - e.velA : e.velA - e.velB;
    collision_.contacts.assign(points_.begin() + static_cast<std::ptrdiff_t>(e.firstPoint),
                               points_.begin() + static_cast<std::ptrdiff_t>(e.firstPoint + e.pointCount));
    if (!toA)
      for (ContactPoint& p : collision_.contacts) p.normal = -p.normal;
  }
  const uint64_t epoch = epoch_;
  if (own) SendTo(own, e.kind, other);
  if (epoch != epoch_) return;
  // When the collider sits on the body's own object, both references name the same object, and
  // this test keeps it from hearing the event twice.
  if (bodyObject && bodyObject != own) SendTo(bodyObject, e.kind, other);
}

void ContactTracker::SendTo(GameObject* go, Kind kind, Collider* other) {
  const uint64_t epoch = epoch_;
  // By index: a hook may add or remove components.
  for (size_t i = 0; i < go->components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::Enter: b->OnTriggerEnter(*other); break;
      case Kind::Begin: b->OnCollisionEnter(collision_); break;
      case Kind::End: b->OnCollisionExit(collision_); break;
    }
    if (epoch != epoch_) return;
  }
}

void ContactTracker::EndContactsOf(const Collider& c) {
  auto involves = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
  // Ends are recorded while the collider is still attached, because AddEvent reads its object, tag
  // and body. Trigger pairs are dropped without an event.
  for (const Pair& p : current_)
    if (involves(p) && !p.trigger) AddEvent(ended_, Kind::End, p, false);
  current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
}

void ContactTracker::Clear() {
  ++epoch_;
  touches_.clear();
  current_.clear();
  next_.clear();
  ended_.clear();
  events_.clear();
  points_.clear();
}
