#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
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

void PhysicsSystem::Run(FramePhase) {
  if (world_) world_->Step(Time::fixedDeltaTime);
}

void PhysicsSystem::Shutdown() { world_.reset(); }
