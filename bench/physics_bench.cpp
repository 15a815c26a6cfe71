// Cost of a physics step through the runtime beside the same work done on Bullet directly:
// N boxes resting on a ground box, each pushed by a small force and torque every step.
// Also counts heap allocations per step (replaces the global operator new/delete pair).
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
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;

// The same layout and pushes for both sides.
struct Layout {
  int n, side;
  explicit Layout(int count) : n(count), side(static_cast<int>(std::ceil(std::sqrt(count)))) {}
  float groundSize() const { return 2.0f * static_cast<float>(side) + 10; }
  Vector3 position(int i) const {
    const float half = static_cast<float>(side) - 1;
    return {2.0f * static_cast<float>(i % side) - half, 0.5f, 2.0f * static_cast<float>(i / side) - half};
  }
  static Vector3 force(int i) { return {i % 2 ? 0.5f : -0.5f, 0, 0.3f}; }
  static Vector3 torque(int i) { return {0, i % 3 ? 0.1f : -0.1f, 0}; }
};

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
  state.counters["ns_per_body_step"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(steps),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}

void BM_RuntimeStep(benchmark::State& state) {
  Runtime rt;
  PhysicsSystem physics(rt);
  const Layout layout(static_cast<int>(state.range(0)));
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({layout.groundSize(), 1, layout.groundSize()});
  for (int i = 0; i < layout.n; ++i) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition(layout.position(i));
    box->AddComponent<BoxCollider>();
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
  bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, shapes.back().get()));
  bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(bodies.back().get());
  std::vector<btVector3> forces, torques;
  for (int i = 0; i < layout.n; ++i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btVector3 inertia;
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
      btRigidBody& b = *bodies[static_cast<size_t>(i) + 1];
      b.activate();  // a force on a sleeping body does nothing
      b.applyCentralForce(forces[static_cast<size_t>(i)]);
      b.applyTorque(torques[static_cast<size_t>(i)]);
    }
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
  for (auto& b : bodies) world.removeRigidBody(b.get());
}

BENCHMARK(BM_RuntimeStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

