/*
 * Keeps a Bullet world in step with the Transforms, Colliders and Rigidbodies of the scene, and
 * answers queries against it. Component changes merely mark slots dirty; EnsureBuilt later
 * rebuilds colliders and then bodies, at the start of a step or query. Solid colliders under a
 * body become parts of its shape, while triggers and scenery get collision objects of their own.
 * Step pushes moved transforms in, simulates, writes dynamic bodies back and then delivers
 * contacts. Change counts saved in the slots tell outside moves from the world's own writes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/World.h"

namespace {

// Bodies (and triggers riding on them) meet everything; static colliders meet only bodies.
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter;
// Bullet pairs two objects when each one's group is in the other's mask. Clearing the static bit
// here keeps two static colliders from being paired.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// A query's own collider (a static one, with its own collision object) is not met at all.
bool IsIgnored(const btBroadphaseProxy* proxy, const Collider* ignore) {
  // A body built from several parts has a null user pointer and passes this test, so the result
  // callbacks compare the collider again.
  return ignore && static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() == ignore;
}

// Rays cannot go on for ever.
constexpr float kMaxRayLength = 1.0e6f;

// Position and rotation without scale; Bullet frames are rigid, so scale goes into the shapes and
// centres instead.
btTransform FrameOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

bool ById(const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); }
}  // namespace

// ---- shapes ----

void ShapeBuilder::Box(Vector3 h) {
  // These are half extents. The floor keeps a flat box from having zero thickness. For the margin
  // below, half extents of 1 give 0.04, while a thinnest half extent of 0.1 gives 0.025.
  h = {std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)};
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // The margin sits inside the box; keep it small enough for thin boxes.
  box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
  shape = std::move(box);
}

void ShapeBuilder::Sphere(float r) { shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f)); }

void ShapeBuilder::Capsule(float r, float height, int axis) {
  r = std::max(r, 1e-4f);
  // `height` includes both caps, while Bullet wants the straight part alone: radius 0.5 and height
  // 2 give 1. A height below the diameter gives 0, which leaves a sphere.
  const float cylinder = std::max(height - 2 * r, 0.0f);
  if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else shape = std::make_unique<btCapsuleShape>(r, cylinder);
}

// Needs at least one height, because the minimum and maximum are dereferenced. The offset moves
// the shape from Bullet's centred grid to one starting at the object: nx = 5 with cells 2 wide
// gives 4 along x, and heights from 0 to 10 give 5 along y.
void ShapeBuilder::Heightfield(int nx, int nz, std::vector<float> h, Vector3 cell) {
  // Bullet keeps a pointer to the samples instead of copying them, so the builder takes the vector
  // over first. Moving the vector on into the slot later keeps the same buffer.
  heights = std::move(h);
  auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  const float minH = *lo, maxH = *hi;
  auto field = std::make_unique<btHeightfieldTerrainShape>(nx, nz, heights.data(), minH, maxH, 1, false);
  field->setLocalScaling(btVector3(cell.x, 1, cell.z));
  // Bullet centres the grid on its origin; ours starts at the object.
  offset = {cell.x * static_cast<float>(nx - 1) * 0.5f, (minH + maxH) * 0.5f,
            cell.z * static_cast<float>(nz - 1) * 0.5f};
  shape = std::move(field);
}

// Scale is baked into the vertices as they are copied, so the shape itself needs no scaling.
// Indices must already be in range; MeshCollider checks that before calling.
void ShapeBuilder::Mesh(const std::vector<Vector3>& v, const std::vector<int>& tri, Vector3 scale) {
  mesh = std::make_unique<btTriangleMesh>();
  auto at = [&](size_t i) { return ToBt(Vector3::Scale(v[static_cast<size_t>(tri[i])], scale)); };
  for (size_t i = 0; i + 2 < tri.size(); i += 3) mesh->addTriangle(at(i), at(i + 1), at(i + 2));
  // The shape reads its triangles from `mesh` for as long as it lives, so both are handed on to
  // the slot together.
  shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}

// Starts with an empty compound and a provisional mass of 1; RebuildBody and ApplyMass set the
// real shape and mass before the body enters the world. There is no motion state, so transforms
// are pushed and read directly.
BodySlot::BodySlot() : compound(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(0.1f, 0.1f, 0.1f));
  body = std::make_unique<btRigidBody>(info);
  body->updateInertiaTensor();
}

// ---- world ----

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      querySphere_(std::make_unique<btSphereShape>(1)),
      queryObject_(std::make_unique<btCollisionObject>()) {
  world_->setGravity(ToBt(Physics::gravity));
  // One sphere and one object are reused by OverlapSphere, which sets the radius and position for
  // each call. The object is not added to the world.
  queryObject_->setCollisionShape(querySphere_.get());
  World::Current().Service<PhysicsWorld>() = this;
}

PhysicsWorld::~PhysicsWorld() {
  Clear();
  // The service entry is cleared just when it still names this world, so destroying an older one
  // does not unregister its successor. The core World may already be gone at this point.
  if (World* w = World::CurrentOrNull(); w && w->Service<PhysicsWorld>() == this) w->Service<PhysicsWorld>() = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }

// Own objects and bodies with a single plain collider carry the collider on the object itself.
// Otherwise `child` picks the part of the compound, and an index outside it, such as -1, yields
// null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int child) {
  if (auto* c = static_cast<Collider*>(obj->getUserPointer())) return c;
  // A body made of several colliders: its shape is a compound whose children know theirs.
  const btCollisionShape* shape = obj->getCollisionShape();
  if (!shape || !shape->isCompound()) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(shape);
  if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

bool PhysicsWorld::Accepts(const Collider& c, uint32_t mask, QueryTriggers triggers) {
  if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
  const int layer = c.gameObject()->layer;
  // The range test comes first because shifting a 32-bit mask by 32 or more, or by a negative
  // count, is undefined. Layer 3 with mask 8 passes: 8 >> 3 is 1.
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

btTransform PhysicsWorld::ColliderWorld(const Collider& c) {
  const Transform& t = *c.transform();
  const Quaternion rot = t.rotation();
  // TransformPoint applies the object's scale to the centre. The shape offset is just rotated,
  // because it was measured on a shape built with the scale already in it.
  const Vector3 pos = t.TransformPoint(c.center()) + rot * c.slot_->offset;
  return btTransform(ToBt(rot), ToBt(pos));
}

// The flag keeps a collider from being queued twice, however many changes it sees before the next
// EnsureBuilt. Removal relies on it too, searching the queue just when the flag is set.
void PhysicsWorld::MarkDirty(Collider& c) {
  if (c.slot_->dirty) return;
  c.slot_->dirty = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& r) {
  if (r.slot_->dirty) return;
  r.slot_->dirty = true;
  dirtyBodies_.push_back(&r);
}

void PhysicsWorld::ColliderOn(Collider& c) {
  ColliderSlot& s = *c.slot_;
  if (s.registered) return;
  s.registered = true;
  colliders_.push_back(&c);
  MarkDirty(c);
}

void PhysicsWorld::ColliderOff(Collider& c) {
  ColliderSlot& s = *c.slot_;
  if (!s.registered) return;
  // Contacts must end before LeaveBody clears the slot's body, because the end events record the
  // body's object and velocity.
  contacts_.EndContactsOf(c);
  RemoveOwnObject(c);
  LeaveBody(c);
  s.registered = false;
  std::erase(colliders_, &c);
  if (s.dirty) {
    s.dirty = false;
    std::erase(dirtyColliders_, &c);
  }
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  ColliderSlot& s = *c.slot_;
  // Set even for an unregistered collider, so that its shape is rebuilt when it is next switched
  // on.
  s.shapeDirty = true;
  if (!s.registered) return;
  contacts_.EndContactsOf(c);
  RemoveOwnObject(c);
  if (s.body) TakeOutOfWorld(*s.body);  // its compound points at the old shape
  MarkDirty(c);
}

void PhysicsWorld::BodyOn(Rigidbody& r) {
  BodySlot& b = *r.slot_;
  if (b.registered) return;
  b.registered = true;
  bodies_.push_back(&r);
  MarkDirty(r);
  // Colliders below it may belong to it now.
  std::vector<Transform*> stack{r.transform()};
  // Walks the whole subtree, including colliders that belong to a nested body. Marking those is
  // harmless, since FindHome picks the nearest registered body again.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& comp : t->gameObject()->components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_->registered) MarkDirty(*c);
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
}

void PhysicsWorld::BodyOff(Rigidbody& r) {
  BodySlot& b = *r.slot_;
  if (!b.registered) return;
  if (b.inWorld) {
    WakeAround(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  // Its colliders stay; they become scenery or join a body further up.
  for (Collider* c : b.members) {
    RemoveOwnObject(*c);
    c->slot_->body = nullptr;
    // The new home is worked out later, in EnsureBuilt. By then this body is no longer registered,
    // so FindHome passes over it.
    MarkDirty(*c);
  }
  b.members.clear();
  b.triggerMembers = 0;
  b.registered = false;
  std::erase(bodies_, &r);
  if (b.dirty) {
    b.dirty = false;
    std::erase(dirtyBodies_, &r);
  }
}

void PhysicsWorld::ApplyMass(Rigidbody& r) {
  btRigidBody& body = *r.slot_->body;
  r.slot_->stepsAtRest = 0;  // a kinematic body's velocity is cleared below
  if (r.isKinematic()) {
    // Bullet marks a body of mass zero as static, so the flags have to be changed after this call,
    // not before it.
    body.setMassProps(0, btVector3(0, 0, 0));
    // Kinematic, not static: Bullet still steps it and derives its velocity from its moves.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // An empty compound has no extent to derive inertia from, so a fixed value per unit of mass
    // stands in: a mass of 5 gives 0.5 about each axis.
    btVector3 inertia(0.1f, 0.1f, 0.1f);
    const btCollisionShape* shape = body.getCollisionShape();
    const bool hollow = shape->isCompound() && static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
    if (!hollow) shape->calculateLocalInertia(r.mass(), inertia);
    else inertia *= r.mass();
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(r.mass(), inertia);
    // Undoes the no-sleep state left from being kinematic, so that the body can fall asleep again
    // when it comes to rest.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  // The flag keeps the world from giving the body gravity back when it is added.
  body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) |
                (r.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY));
  // Comes after setMassProps because Bullet stores gravity as a force, the acceleration times the
  // current mass.
  body.setGravity(r.useGravity() ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::RemoveOwnObject(Collider& c) {
  ColliderSlot& s = *c.slot_;
  if (!s.objectInWorld) return;
  WakeAround(*s.object);  // what rested on it must fall
  world_->removeCollisionObject(s.object.get());
  s.objectInWorld = false;
}

void PhysicsWorld::TakeOutOfWorld(Rigidbody& r) {
  BodySlot& b = *r.slot_;
  if (b.inWorld) {
    WakeAround(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  // Marked even when the body was already out of the world, so a caller can count on a rebuild
  // either way.
  MarkDirty(r);
}

// The body leaves the world along with the collider because its compound may still point at this
// collider's shape. It stays out until RebuildBody makes a new compound from the remaining
// members.
void PhysicsWorld::LeaveBody(Collider& c) {
  ColliderSlot& s = *c.slot_;
  if (!s.body) return;
  BodySlot& b = *s.body->slot_;
  std::erase(b.members, &c);
  // Undoes the exclusion RebuildBody set between a trigger and its own body, so the two can meet
  // once they are separate.
  if (s.object) s.object->setIgnoreCollisionCheck(b.body.get(), false);
  TakeOutOfWorld(*s.body);
  s.body = nullptr;
}

// The collider's object and body must be out of the world before this runs, since the old shape is
// destroyed here. Rehome sees to that with RemoveOwnObject and LeaveBody.
void PhysicsWorld::BuildShape(Collider& c) {
  ColliderSlot& s = *c.slot_;
  const Vector3 ls = c.transform()->lossyScale();
  ShapeBuilder b;
  // Absolute values, so a mirrored object with scale (-2,1,1) gets the same shape as one with
  // (2,1,1).
  c.BuildShape(b, {std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)});
  if (s.object) s.object->setCollisionShape(nullptr);
  // The old shape goes first, then the mesh and heights it was reading from; the reverse order
  // would leave it pointing at freed data.
  s.shape = std::move(b.shape);
  s.mesh = std::move(b.mesh);
  s.heights = std::move(b.heights);
  s.offset = b.offset;
  if (s.shape) s.shape->setUserPointer(&c);
  s.shapeDirty = false;
}

// Puts a collider in the world as an object of its own, either as scenery or as a trigger riding
// on a body. A collider whose shape was refused stays out of the world. The object is created once
// and reused when the collider is added again.
void PhysicsWorld::AddOwnObject(Collider& c, const btTransform& where, bool onBody) {
  ColliderSlot& s = *c.slot_;
  RemoveOwnObject(c);
  if (!s.shape) return;
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&c);
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setWorldTransform(where);
  // A trigger still produces manifolds, which the contact tracker reads, but the solver does not
  // push anything apart because of them.
  o.setCollisionFlags(c.isTrigger() ? btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                    : btCollisionObject::CF_STATIC_OBJECT);
  world_->addCollisionObject(&o, onBody ? kBodyGroup : kStaticGroup, onBody ? kBodyMask : kStaticMask);
  // Scenery sleeps like Bullet's own static bodies: sleeping bodies resting on it cost nothing.
  o.forceActivationState(onBody ? ACTIVE_TAG : ISLAND_SLEEPING);
  s.objectInWorld = true;
  // Records the placement just used, so PushPlacements does not move the object again until its
  // transform really changes.
  s.seen = c.transform()->changeCount();
  if (!onBody) WakeAround(o);
}

// Wakes dynamic bodies whose bounding boxes overlap that of `obj`. Sleeping bodies are not
// simulated, so without this they would hang in the air when their support moves or goes. The
// object must have a shape.
void PhysicsWorld::WakeAround(const btCollisionObject& obj) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
          rb && !rb->isStaticOrKinematicObject())
        rb->activate();
      // True tells the broadphase to carry on with the next overlapping box.
      return true;
    }
  } waker;
  btVector3 lo, hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  world_->getBroadphase()->aabbTest(lo, hi, waker);
}

// Starts at the collider's own object and climbs, so the nearest registered body wins over one
// further up.
Rigidbody* PhysicsWorld::FindHome(Collider& c) {
  for (Transform* t = c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject()->components())
      if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->slot_->registered) return r;
  return nullptr;
}

void PhysicsWorld::Rehome(Collider& c) {
  ColliderSlot& s = *c.slot_;
  Rigidbody* home = c.staticOnly() ? nullptr : FindHome(c);
  RemoveOwnObject(c);
  // A changed shape also means leaving the same body, because its compound still refers to the
  // shape BuildShape is about to destroy. The collider is then inserted again below.
  if (s.body != home || s.shapeDirty) LeaveBody(c);
  if (s.shapeDirty) BuildShape(c);
  if (home) {
    BodySlot& b = *home->slot_;
    if (s.body != home) {
      // Members stay sorted by id, so the compound's child order does not depend on the order in
      // which colliders were switched on.
      b.members.insert(std::lower_bound(b.members.begin(), b.members.end(), &c, ById), &c);
      s.body = home;
    }
    TakeOutOfWorld(*home);  // rebuilt below, with this collider in its place
  } else {
    AddOwnObject(c, ColliderWorld(c), false);
  }
}

void PhysicsWorld::RebuildBody(Rigidbody& r) {
  BodySlot& b = *r.slot_;
  btRigidBody& body = *b.body;
  if (b.inWorld) world_->removeRigidBody(&body);
  const btTransform frame = FrameOf(*r.transform());
  // Takes world placements into the body's frame. With an unrotated body at (1,0,0) and a collider
  // shape at (3,0,0), `local` becomes (2,0,0).
  const btTransform toBody = frame.inverse();

  Collider* single = nullptr;
  int solids = 0;
  b.triggerMembers = 0;
  auto compound = std::make_unique<btCompoundShape>();
  for (Collider* m : b.members) {
    ColliderSlot& s = *m->slot_;
    if (!s.shape) continue;
    s.local = toBody * ColliderWorld(*m);
    if (m->isTrigger()) {
      ++b.triggerMembers;
      // Triggers stay out of the compound, where they would act as solid parts. Each gets its own
      // object, which PlaceTriggers moves along, and the next line stops it from meeting its own
      // body.
      AddOwnObject(*m, frame * s.local, true);
      s.object->setIgnoreCollisionCheck(&body, true);
      continue;
    }
    compound->addChildShape(s.local, s.shape.get());
    ++solids;
    // A lone collider centred on the body's object needs no child transform, so its shape can
    // serve directly without the cost of a compound. A second solid makes `solids` 2 and resets
    // `single` to null.
    const bool plain = m->gameObject() == r.gameObject() && m->center() == Vector3{} && s.offset == Vector3{};
    single = solids == 1 && plain ? m : nullptr;
  }
  if (single) {
    body.setCollisionShape(single->slot_->shape.get());
    body.setUserPointer(single);
  } else {
    body.setCollisionShape(compound.get());
    body.setUserPointer(nullptr);
  }
  // The old compound is destroyed here, which is possible because the body was given its new shape
  // just above.
  b.compound = std::move(compound);
  // Must follow the shape change, since the inertia is computed from the body's current shape.
  ApplyMass(r);  // also counts the new placement as a move
  body.setCenterOfMassTransform(frame);
  // For a kinematic body the previous line keeps the old placement as the interpolation frame,
  // from which Bullet derives velocity. Setting it to the new frame stops a rebuild from looking
  // like motion.
  body.setInterpolationWorldTransform(frame);
  world_->addRigidBody(&body, kBodyGroup, kBodyMask);
  if (!r.isKinematic()) body.activate(true);
  b.inWorld = true;
  b.seen = r.transform()->changeCount();
  b.wasActive = body.isActive();
}

void PhysicsWorld::EnsureBuilt() {
  if (dirtyColliders_.empty() && dirtyBodies_.empty()) return;
  // Colliders first: they decide which bodies need rebuilding.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider* c = dirtyColliders_[i];
    // Cleared before the work, so the collider can be queued again by a later change. Rehome may
    // add bodies to dirtyBodies_, which is why that list is handled second.
    c->slot_->dirty = false;
    Rehome(*c);
  }
  dirtyColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    Rigidbody* r = dirtyBodies_[i];
    r->slot_->dirty = false;
    RebuildBody(*r);
  }
  dirtyBodies_.clear();
}

void PhysicsWorld::PlaceTriggers(Rigidbody& r) {
  const btTransform& frame = r.slot_->body->getWorldTransform();
  for (Collider* m : r.slot_->members)
    if (m->slot_->objectInWorld) m->slot_->object->setWorldTransform(frame * m->slot_->local);
}

// Moves a body to where its Transform now is. A dynamic body jumps there, keeps its velocity and
// is woken. A kinematic one keeps its old frame for interpolation, so the next step turns the move
// into a velocity that pushes what it meets.
void PhysicsWorld::Teleport(Rigidbody& r) {
  btRigidBody& body = *r.slot_->body;
  r.slot_->stepsAtRest = 0;
  body.setCenterOfMassTransform(FrameOf(*r.transform()));
  if (!r.isKinematic()) {
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
  }
  if (r.slot_->triggerMembers) PlaceTriggers(r);
}

void PhysicsWorld::PushPlacements() {
  for (Rigidbody* r : bodies_) {
    BodySlot& b = *r->slot_;
    const unsigned cc = r->transform()->changeCount();
    // A body moved by the simulation had its count recorded in WriteBack, so a difference here
    // means that something else changed the transform.
    if (!b.inWorld || cc == b.seen) continue;
    Teleport(*r);
    b.seen = cc;
  }
  for (Collider* c : colliders_) {
    ColliderSlot& s = *c->slot_;
    // Objects riding on a body are skipped, because Teleport and WriteBack place them from the
    // body's frame.
    if (!s.objectInWorld || s.body) continue;
    const unsigned cc = c->transform()->changeCount();
    if (cc == s.seen) continue;
    s.object->setWorldTransform(ColliderWorld(*c));
    s.seen = cc;
    WakeAround(*s.object);
  }
}

// A kinematic body with no solid shape and no trigger (a part whose colliders are off until
// it breaks loose) touches nothing: it sleeps, so Bullet pairs and steps it with nothing.
// Only its velocity, derived from its moves, is still worked out, here, as Bullet would: in
// the step of a move and the one after (which settles it at rest); then it stays as it is.
bool PhysicsWorld::Idle(const Rigidbody& r) {
  const BodySlot& b = *r.slot_;
  return r.isKinematic() && b.triggerMembers == 0 && b.body->getCollisionShape() == b.compound.get() &&
         b.compound->getNumChildShapes() == 0;
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (Rigidbody* r : bodies_) {
    BodySlot& b = *r->slot_;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    // Saved before drag and the solver change it, since collision begins report the speed of
    // approach.
    b.velocityBefore = body.getLinearVelocity();
    if (Idle(*r)) {
      body.forceActivationState(ISLAND_SLEEPING);
      // After a move the count is 0, so this step and the next derive the velocity and a third
      // step of equal length skips the work. A different step length derives it anew.
      if ((b.stepsAtRest < 2 || dt != b.restStep) && !btFuzzyZero(dt)) {
        body.saveKinematicState(dt);
        ++b.stepsAtRest;
        b.restStep = dt;  // the velocity at rest is worked out per step length
      }
      continue;
    }
    b.stepsAtRest = 0;
    // Sleeping bodies are left alone, and kinematic ones get their velocity from their moves, so
    // drag has no part in either.
    if (r->isKinematic() || !body.isActive()) continue;
    // Dividing slows the body without ever reversing it, however large the drag. At speed 10 with
    // drag 1 and dt 0.02, the result is 10 / 1.02, about 9.8.
    if (r->drag() > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + r->drag() * dt));
    if (r->angularDrag() > 0)
      body.setAngularVelocity(body.getAngularVelocity() / (1 + r->angularDrag() * dt));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* r : bodies_) {
    BodySlot& b = *r->slot_;
    // A kinematic body follows its Transform, so there is nothing to write back for it.
    if (!b.inWorld || r->isKinematic()) continue;
    const btRigidBody& body = *b.body;
    const bool active = body.isActive();
    // A body that fell asleep in this step still made its last move.
    if (active || b.wasActive) {
      const btTransform& w = body.getWorldTransform();
      Transform& t = *r->transform();
      t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
      // Taken after the write, so that PushPlacements does not mistake it for an outside move and
      // wake the body again in the next step.
      b.seen = t.changeCount();
      if (b.triggerMembers) PlaceTriggers(*r);
    }
    b.wasActive = active;
  }
}

// The order matters: rebuilding sets the shapes and change counts that PushPlacements relies on,
// and drag needs the final placements and activity. Hooks run last, when the transforms already
// hold the step's result; collider changes they make are queued for the next EnsureBuilt.
void PhysicsWorld::Step(float dt) {
  EnsureBuilt();
  PushPlacements();
  PrepareBodies(dt);
  // With zero substeps Bullet advances once by exactly dt, instead of saving up time and
  // interpolating between fixed steps.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  contacts_.Collect(*dispatcher_);
  contacts_.Deliver();
}

void PhysicsWorld::Clear() {
  // Comes first so that a delivery in progress stops and no end events are made for colliders
  // going away with the world.
  contacts_.Clear();
  for (Collider* c : colliders_) {
    RemoveOwnObject(*c);
    ColliderSlot& s = *c->slot_;
    // Needs the body link, so it runs before the link is cleared. The slots live on with their
    // components and must not keep ties to this world.
    if (s.body && s.object) s.object->setIgnoreCollisionCheck(s.body->slot_->body.get(), false);
    s.body = nullptr;
    s.registered = s.dirty = false;
  }
  for (Rigidbody* r : bodies_) {
    BodySlot& b = *r->slot_;
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = b.registered = b.dirty = false;
    b.members.clear();
    b.triggerMembers = 0;
  }
  colliders_.clear();
  bodies_.clear();
  dirtyColliders_.clear();
  dirtyBodies_.clear();
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                           QueryTriggers triggers, const Collider* ignore, RaycastHit& hit) {
  // Keeps the nearest accepted hit. Returning the current closest fraction rejects a hit without
  // shortening the ray, so colliders behind an ignored one can still be found.
  struct Nearest : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    const Collider* ignore;
    Collider* found = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return RayResultCallback::needsCollision(proxy) && !IsIgnored(proxy, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // For a compound, Bullet passes the child's index in this field. For a mesh it is a triangle
      // number, but there ColliderOf finds the collider on the object first and does not use it.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = ColliderOf(r.m_collisionObject, child);
      // A ray from inside a shape reports it at its very start: that is not a hit.
      if (!c || c == ignore || !Accepts(*c, mask, triggers) || r.m_hitFraction <= 0)
        return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      found = c;
      normal = normalInWorld ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  };
  const float len = direction.Magnitude();
  // Written as !(x > 0) so that NaN fails as well. An infinite maxDistance passes and is cut to
  // kMaxRayLength below.
  if (!origin.IsFinite() || !direction.IsFinite() || !(len > 0) || !(maxDistance > 0)) return false;
  EnsureBuilt();
  const float reach = std::min(maxDistance, kMaxRayLength);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  Nearest cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.ignore = ignore;
  world_->rayTest(from, to, cb);
  if (!cb.found) return false;
  hit.collider = cb.found;
  // The fraction is relative to the shortened ray: 0.25 with a reach of 20 is a distance of 5.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.safeNormalize());
  return true;
}

namespace {
// Capsules here stand upright; Bullet's height is the straight part between the caps.
btCapsuleShape UprightCapsule(float radius, float height) {
  // The radius has a small floor. A radius of 0.3 and a height of 1.8 leave a straight part of
  // 1.2.
  radius = std::max(radius, 1e-3f);
  return btCapsuleShape(radius, std::max(height - 2 * radius, 0.0f));
}
}  // namespace

bool PhysicsWorld::CapsuleCast(Vector3 centre, float radius, float height, Vector3 direction, float maxDistance,
                               uint32_t mask, QueryTriggers triggers, const Collider* ignore, RaycastHit& hit) {
  struct Nearest : btCollisionWorld::ConvexResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    const Collider* ignore;
    Collider* found = nullptr;
    btVector3 normal, point;
    // The ignored collider is left out before any contact is worked out (a capsule swept
    // from inside its own shape is the costliest case there is).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ConvexResultCallback::needsCollision(proxy) && !IsIgnored(proxy, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = ColliderOf(r.m_hitCollisionObject, child);
      if (!c || c == ignore || !Accepts(*c, mask, triggers)) return m_closestHitFraction;
      // A result further away than the best so far must not replace it, whatever order the sweep
      // reports them in.
      if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      found = c;
      normal = normalInWorld ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      point = r.m_hitPointLocal;
      return r.m_hitFraction;
    }
  };
  const float len = direction.Magnitude();
  if (!centre.IsFinite() || !direction.IsFinite() || !(len > 0) || !(maxDistance > 0)) return false;
  EnsureBuilt();
  const float reach = std::min(maxDistance, kMaxRayLength);
  const Vector3 dir = direction / len;
  btCapsuleShape shape = UprightCapsule(radius, height);
  // Both ends have the same rotation, so the capsule slides along the path without turning.
  const btTransform from(btQuaternion::getIdentity(), ToBt(centre));
  const btTransform to(btQuaternion::getIdentity(), ToBt(centre + dir * reach));
  Nearest cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.ignore = ignore;
  world_->convexSweepTest(&shape, from, to, cb);
  if (!cb.found) return false;
  hit.collider = cb.found;
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal.safeNormalize());
  return true;
}

int PhysicsWorld::CapsuleOverlaps(Vector3 centre, float radius, float height, Physics::Overlap* out, int max,
                                  uint32_t mask, QueryTriggers triggers, const Collider* ignore) {
  struct Gather : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    uint32_t mask;
    QueryTriggers triggers;
    const Collider* ignore;
    Physics::Overlap* out;
    int max = 0, count = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ContactResultCallback::needsCollision(proxy) && !IsIgnored(proxy, ignore);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Mere touching, at distance 0, does not count as an overlap here, unlike in OverlapSphere.
      if (cp.getDistance() >= 0) return 0;
      // Bullet may pass the probe as either of the two objects. This decides which side is the
      // other collider and which way the normal must point.
      const bool firstIsSelf = w0->getCollisionObject() == self;
      const btCollisionObjectWrapper* w = firstIsSelf ? w1 : w0;
      auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
      if (!c) c = ColliderOf(w->getCollisionObject(), firstIsSelf ? i1 : i0);
      if (!c || c == ignore || !Accepts(*c, mask, triggers)) return 0;
      // The normal on B points toward A: out of the other collider when the capsule is A.
      const btVector3 n = firstIsSelf ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      const float depth = -cp.getDistance();
      // If one collider reports depths 0.1 and then 0.3, its single entry ends up with 0.3 and
      // that point's normal.
      for (int i = 0; i < count; ++i)  // one entry per collider: its deepest point
        if (out[i].collider == c) {
          if (depth > out[i].depth) out[i] = {FromBt(n), depth, c};
          return 0;
        }
      // Once `max` entries are filled, further colliders are dropped even if they are deeper,
      // though entries already held can still get deeper.
      if (count < max) out[count++] = {FromBt(n), depth, c};
      return 0;
    }
  };
  if (!centre.IsFinite() || !out || max <= 0) return 0;
  EnsureBuilt();
  btCapsuleShape shape = UprightCapsule(radius, height);
  // The probe lives on the stack and is not added to the world; contactTest just compares it with
  // what is there.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  Gather cb;
  cb.self = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.ignore = ignore;
  cb.out = out;
  cb.max = max;
  world_->contactTest(&probe, cb);
  return cb.count;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, uint32_t mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) {
  struct Gather : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*>* out;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0) return 0;
      const bool firstIsSelf = w0->getCollisionObject() == self;
      const btCollisionObjectWrapper* w = firstIsSelf ? w1 : w0;
      // The part of a compound that was touched carries its collider; triangles do not.
      auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
      if (!c) c = ColliderOf(w->getCollisionObject(), firstIsSelf ? i1 : i0);
      if (c && Accepts(*c, mask, triggers)) out->push_back(c);
      return 0;
    }
  };
  // Cleared before the checks, so bad input gives an empty result instead of what the vector held
  // before.
  out.clear();
  // Rejects a negative or NaN radius. Zero is allowed and becomes a sphere of radius 1e-4, which
  // acts as a point test.
  if (!centre.IsFinite() || !(radius >= 0)) return;
  EnsureBuilt();
  querySphere_->setUnscaledRadius(std::max(radius, 1e-4f));
  queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  Gather cb;
  cb.self = queryObject_.get();
  cb.mask = mask;
  cb.triggers = triggers;
  cb.out = &out;
  world_->contactTest(queryObject_.get(), cb);
  // A collider is pushed once per contact point, so it may appear several times. Sorting by id
  // brings the copies together for std::unique and makes the order independent of the broadphase.
  std::sort(out.begin(), out.end(), ById);
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
