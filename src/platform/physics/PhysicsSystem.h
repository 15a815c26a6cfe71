#pragma once
// The physics service: registers itself with the runtime, owns the world of the current scene
// and steps it once (0.02 s) after every FixedUpdate pass.
#include <memory>

#include "platform/core/RuntimeSystem.h"

class PhysicsWorld;
class Runtime;

class PhysicsSystem final : public RunsIn<FramePhase::FixedStep> {
 public:
  explicit PhysicsSystem(Runtime& runtime);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  ~PhysicsSystem() override;

  void SceneEnding(Scene&) override;
  void Run(FramePhase) override;  // one physics step, after FixedUpdate
  void Shutdown() override;

 private:
  Runtime& runtime_;
  std::unique_ptr<PhysicsWorld> world_;
};
