#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

PhysicsSystem::PhysicsSystem(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<PhysicsWorld>()) {
  runtime_.AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
  runtime_.RemoveSystem(this);
  world_.reset();
}

void PhysicsSystem::SceneEnding(Scene&) {
  // Each scene starts from a fresh world, so a level plays the same however it was reached.
  world_.reset();
  world_ = std::make_unique<PhysicsWorld>();
}

void PhysicsSystem::PhysicsStep(float dt) {
  if (world_) world_->Step(dt);
}

void PhysicsSystem::Shutdown() { world_.reset(); }
