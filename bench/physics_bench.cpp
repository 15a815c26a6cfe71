// Cost of a physics step through the runtime beside the same work done on Bullet directly:
// N boxes resting on a ground box, each pushed by a small force and torque every step.
// Also counts heap allocations per step (replaces the global operator new/delete pair).
// Then two shapes the game has: units whose two kinematic parts ride along without colliders
// until they break off, and contacts that begin and end every step.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "TestTypes.h"


namespace {
// On the Bullet side this is the whole step; on the runtime side it is the frame time handed to
// Frame.
constexpr float kStep = 0.02f;
// Steps run before the allocation snapshot, so buffers that grow during the first steps don't
// count against the steady state.
constexpr int kWarmUpSteps = 50;

// The same layout and pushes for both sides.
struct Layout {
  int n, side;
  // The side is rounded up so the square grid holds the whole count: 100 gives 10, while 1000
  // gives 32, with only 8 boxes in the last row.
  explicit Layout(int count) : n(count), side(static_cast<int>(std::ceil(std::sqrt(count)))) {}
  float groundSize() const { return 2.0f * static_cast<float>(side) + 10; }
  // Row and column come from integer division and remainder, two units apart and centred on the
  // origin. With side 10, box 37 lands at x = 2*7-9 = 5, z = 2*3-9 = -3. The outermost centres are
  // at 9 and the ground reaches 15, which leaves room for boxes to creep under the pushes.
  Vector3 position(int i) const {
    const float half = static_cast<float>(side) - 1;
    return {2.0f * static_cast<float>(i % side) - half, 0.5f, 2.0f * static_cast<float>(i / side) - half};
  }
  static Vector3 force(int i) { return {i % 2 ? 0.5f : -0.5f, 0, 0.3f}; }
  static Vector3 torque(int i) { return {0, i % 3 ? 0.1f : -0.1f, 0}; }

  void MakeGround() const {
    GameObject* ground = GameObject::Create("Ground");
    // One unit thick and centred at -0.5, so the top face is at y = 0 and a unit box at y = 0.5
    // just rests on it.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({groundSize(), 1, groundSize()});
  }
  // The Rigidbody is left to the caller, which sets it up differently per benchmark.
  GameObject* MakeBox(int i) const {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition(position(i));
    box->AddComponent<BoxCollider>();
    return box;
  }
};

// Needs a Rigidbody on the same object by the time Start runs, since FixedUpdate uses the cached
// pointer unchecked. The force and torque are filled in by the caller after AddComponent.
class Pusher : public Behaviour {
  COMPONENT(Pusher)
 public:
  Vector3 force, torque;
  void Start() override { body_ = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    body_->AddForce(force);
    body_->AddTorque(torque);
  }

 private:
  Rigidbody* body_ = nullptr;
};
}  // namespace
REFLECT(Pusher, Behaviour) {}
TEST_TYPE(Pusher);

namespace {
void Report(benchmark::State& state, long long steps, long long allocs) {
  // Rate plus invert yields measured time divided by body-steps, in seconds: 100 bodies over 1000
  // steps in 0.05 s is 5e-7, that is 500 ns.
  state.counters["ns_per_body_step"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(steps),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}

void BM_RuntimeStep(benchmark::State& state) {
  Runtime rt;
  // Declared after the runtime it is built on, so it is destroyed first.
  PhysicsSystem physics(rt);
  const Layout layout(static_cast<int>(state.range(0)));
  layout.MakeGround();
  for (int i = 0; i < layout.n; ++i) {
    GameObject* box = layout.MakeBox(i);
    box->AddComponent<Rigidbody>();
    auto* p = box->AddComponent<Pusher>();
    p->force = Layout::force(i);
    p->torque = Layout::torque(i);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) rt.Frame(kStep);  // one fixed step per frame
  const long long before = AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    rt.Frame(kStep);
    ++steps;
  }
  // The count is read while the arguments are evaluated, before Report adds its counters.
  Report(state, steps, AllocationCount() - before);
}

void BM_RawBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  const Layout layout(static_cast<int>(state.range(0)));

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  const float g = layout.groundSize() * 0.5f;
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(g, 0.5f, g)));
  // Mass 0 makes the body static in Bullet. Box shapes take half extents, hence g and 0.5 for a
  // slab one unit thick.
  bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, shapes.back().get()));
  bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(bodies.back().get());
  std::vector<btVector3> forces, torques;
  for (int i = 0; i < layout.n; ++i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btVector3 inertia;
    // Without this the inertia would be unset; a zero inertia would make Bullet ignore torque. A
    // unit cube of mass 1 gets 1/6 per axis.
    shapes.back()->calculateLocalInertia(1, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, shapes.back().get(), inertia));
    const Vector3 p = layout.position(i);
    bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world.addRigidBody(bodies.back().get());
    const Vector3 f = Layout::force(i), t = Layout::torque(i);
    forces.emplace_back(f.x, f.y, f.z);
    torques.emplace_back(t.x, t.y, t.z);
  }
  auto step = [&] {
    for (int i = 0; i < layout.n; ++i) {
      // bodies[0] is the ground, so box i sits at i + 1, while the forces and torques have no
      // ground entry.
      btRigidBody& b = *bodies[static_cast<size_t>(i) + 1];
      b.activate();  // a force on a sleeping body does nothing
      b.applyCentralForce(forces[static_cast<size_t>(i)]);
      b.applyTorque(torques[static_cast<size_t>(i)]);
    }
    // Zero substeps makes Bullet advance exactly once by the time given, with no accumulator or
    // interpolation. Forces are cleared afterwards, which is why they are applied again before the
    // next step.
    world.stepSimulation(kStep, 0, kStep);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  const long long before = AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  Report(state, steps, AllocationCount() - before);
  // The bodies are declared after the world and so are freed before it; they must leave it first,
  // or its destructor would reach freed bodies.
  for (auto& b : bodies) world.removeRigidBody(b.get());
}

// Units moving every step, each with a hull and a turret: kinematic bodies whose colliders are
// off until the unit is destroyed.
void BM_MovingUnitsWithKinematicParts(benchmark::State& state) {
  Runtime rt;
  PhysicsSystem physics(rt);
  const Layout layout(static_cast<int>(state.range(0)));
  std::vector<Transform*> units;
  for (int i = 0; i < layout.n; ++i) {
    GameObject* unit = GameObject::Create("Unit");
    // Scaling spreads the grid to 20 units apart, and all units later move by the same offset, so
    // they never meet.
    unit->transform()->SetPosition(layout.position(i) * 10);
    unit->AddComponent<BoxCollider>();
    for (const char* part : {"Hull", "Turret"}) {
      GameObject* p = GameObject::Create(part, unit->transform());
      auto* body = p->AddComponent<Rigidbody>();
      body->SetKinematic(true);
      body->SetUseGravity(false);
      p->AddComponent<BoxCollider>()->SetEnabled(false);
    }
    units.push_back(unit->transform());
  }
  for (int i = 0; i < kWarmUpSteps; ++i) rt.Frame(kStep);
  const long long before = AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    // Only the unit's transform is moved; the parts follow as its children.
    for (Transform* u : units) u->Translate({0.01f, 0, 0.01f});
    rt.Frame(kStep);
    ++steps;
  }
  // The per-body figure here is per unit, each carrying two kinematic bodies.
  Report(state, steps, AllocationCount() - before);
}

class ContactCounter : public Behaviour {
  COMPONENT(ContactCounter)
 public:
  int begins = 0, ends = 0;
  void OnCollisionEnter(const Collision&) override { ++begins; }
  void OnCollisionExit(const Collision&) override { ++ends; }
};
}  // namespace
REFLECT(ContactCounter, Behaviour) {}
TEST_TYPE(ContactCounter);

namespace {
// Boxes on a ground box, every other one lifted off and put back in turn: each step half the
// contacts end and the other half begin, and every one is delivered.
void BM_ContactsBeginAndEnd(benchmark::State& state) {
  Runtime rt;
  PhysicsSystem physics(rt);
  const Layout layout(static_cast<int>(state.range(0)));
  layout.MakeGround();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < layout.n; ++i) {
    GameObject* box = layout.MakeBox(i);
    auto* body = box->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    box->AddComponent<ContactCounter>();
    boxes.push_back(body);
  }
  long long steps = 0;
  auto step = [&] {
    for (size_t i = 0; i < boxes.size(); ++i) {
      // Parity of index plus step number swaps the halves: at step 0 the even boxes are up and the
      // odd ones down, at step 1 the reverse.
      const bool up = (i + static_cast<size_t>(steps)) % 2 == 0;
      Vector3 p = layout.position(static_cast<int>(i));
      // At 0.49 the box sinks 0.01 into the ground, so a contact is certain; at 3 it is well
      // clear.
      p.y = up ? 3.0f : 0.49f;
      boxes[i]->transform()->SetPositionAndRotation(p, Quaternion::Identity());
      // Clears whatever speed the last step's contact response left, so it can't carry the box
      // away from its set place.
      boxes[i]->SetVelocity({});
      boxes[i]->SetAngularVelocity({});
    }
    rt.Frame(kStep);
    ++steps;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  const long long before = AllocationCount();
  // The step count is not reset after warm-up because it drives the alternation; the measured
  // steps are the difference.
  const long long first = steps;
  for (auto _ : state) step();
  Report(state, steps - first, AllocationCount() - before);
  long long heard = 0;
  for (Rigidbody* b : boxes) heard += b->GetComponent<ContactCounter>()->begins;
  // Begins were counted from the first warm-up step, so the divisor is all steps. With 100 boxes,
  // 50 are set down per step, so a figure near 50 shows the contacts are being delivered.
  state.counters["begins_per_step"] = static_cast<double>(heard) / static_cast<double>(steps);
}

BENCHMARK(BM_MovingUnitsWithKinematicParts)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactsBeginAndEnd)->Arg(100)->Unit(benchmark::kMicrosecond);
// This and the raw Bullet run take the same sizes, so their per-body figures can be compared
// directly.
BENCHMARK(BM_RuntimeStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

