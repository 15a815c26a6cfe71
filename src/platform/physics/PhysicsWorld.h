#pragma once
// The Bullet side of physics. Only the physics .cpp files include this header; the game sees
// Rigidbody, the colliders, Collision and Physics, never a Bullet type.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"

class Collider;
class Rigidbody;
struct RaycastHit;
enum class QueryTriggers;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a collider asks for; the world turns it into a Bullet shape.
class ShapeBuilder {
 public:
  void Box(Vector3 halfExtents);
  void Sphere(float radius);
  void Capsule(float radius, float height, int axis);
  // Heights row by row along x, rows along z, already scaled to world units.
  void Heightfield(int samplesX, int samplesZ, std::vector<float> heights, Vector3 cell);
  void Mesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale);

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape points into
  std::vector<float> heights;            // the samples a heightfield points into
  Vector3 offset;                        // shape origin in the collider's scaled frame
};

struct ColliderSlot {
  std::unique_ptr<btCollisionShape> shape;  // null while the collider's data is bad
  std::unique_ptr<btTriangleMesh> mesh;
  std::vector<float> heights;
  Vector3 offset;
  // Its own collision object: static colliders, triggers (also those riding on a body).
  std::unique_ptr<btCollisionObject> object;
  Rigidbody* body = nullptr;  // the body it belongs to, if any
  btTransform local = btTransform::getIdentity();  // placement in the body's frame
  unsigned seen = 0;                                 // transform change count last synced
  bool registered = false, dirty = false, shapeDirty = true, objectInWorld = false;
};

struct BodySlot {
  BodySlot();
  std::unique_ptr<btCompoundShape> compound;  // several colliders, an offset one, or none
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> members;  // by instance id
  btVector3 velocityBefore{0, 0, 0};
  unsigned seen = 0;
  int triggerMembers = 0;
  int stepsAtRest = 0;  // of an idle kinematic body, since it last moved (counts to 2)
  float restStep = 0;   // the step length its velocity was last worked out for
  bool registered = false, dirty = false, inWorld = false, wasActive = false;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();
  static PhysicsWorld* Current();

  void ColliderOn(Collider& c);
  void ColliderOff(Collider& c);
  void ColliderChanged(Collider& c);  // trigger switch or new geometry
  void BodyOn(Rigidbody& r);
  void BodyOff(Rigidbody& r);

  // Brings Bullet in line with the registered components (new, moved between bodies, ...).
  void EnsureBuilt();
  void Step(float dt);
  // Scene end: every object leaves the world, no contact is reported.
  void Clear();

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
               QueryTriggers triggers, const Collider* ignore, RaycastHit& hit);
  bool CapsuleCast(Vector3 centre, float radius, float height, Vector3 direction, float maxDistance,
                   uint32_t mask, QueryTriggers triggers, const Collider* ignore, RaycastHit& hit);
  int CapsuleOverlaps(Vector3 centre, float radius, float height, Physics::Overlap* out, int max,
                      uint32_t mask, QueryTriggers triggers, const Collider* ignore);
  void OverlapSphere(Vector3 centre, float radius, uint32_t mask, QueryTriggers triggers,
                     std::vector<Collider*>& out);

  static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
  static bool Accepts(const Collider& c, uint32_t mask, QueryTriggers triggers);
  static btTransform ColliderWorld(const Collider& c);
  // Mass, inertia, kinematic and gravity switches onto the Bullet body, at once.
  static void ApplyMass(Rigidbody& r);

 private:
  static Rigidbody* FindHome(Collider& c);  // nearest registered body on it or above it
  void Rehome(Collider& c);
  void RebuildBody(Rigidbody& r);
  void BuildShape(Collider& c);
  void AddOwnObject(Collider& c, const btTransform& where, bool onBody);
  void RemoveOwnObject(Collider& c);
  void TakeOutOfWorld(Rigidbody& r);  // and marks it for rebuilding
  void LeaveBody(Collider& c);
  void PlaceTriggers(Rigidbody& r);
  void Teleport(Rigidbody& r);
  void WakeAround(const btCollisionObject& obj);
  void MarkDirty(Collider& c);
  void MarkDirty(Rigidbody& r);
  void PushPlacements();
  static bool Idle(const Rigidbody& r);
  void PrepareBodies(float dt);
  void WriteBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btSphereShape> querySphere_;
  std::unique_ptr<btCollisionObject> queryObject_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  ContactTracker contacts_;
};
