#pragma once
// The navigation service: the current scene's navigation mesh, built once per scene that has
// agents, from its walkable static geometry (see NavMeshSurface), at the end of the scene's
// first frame so that scenery placed by first-frame code counts; an agent that needs it sooner
// has it built then. Scenes without agents build nothing.
#include <memory>

#include "platform/core/RuntimeSystem.h"

class NavMesh;

class NavigationSystem final : public RunsIn<FramePhase::Sync> {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;
  static NavigationSystem* Instance();

  // The current scene's mesh; nullptr when the scene has nothing walkable (logged once).
  const NavMesh* Mesh();
  // An agent exists in the current scene: its mesh will be wanted.
  void AgentCreated() { wanted_ = true; }

  void SceneStarted(Scene&) override;
  void Run(FramePhase) override;
  void SceneEnding(Scene&) override;

 private:
  std::unique_ptr<NavMesh> mesh_;
  bool built_ = false;
  bool wanted_ = false;
};
