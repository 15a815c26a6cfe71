#pragma once
// The navigation service: the current scene's navigation meshes, one for every active
// NavMeshSurface (built for its unit size, within its box), or one of the whole scene when it
// has no surface. They are built from the walkable static geometry once the scene has agents,
// at the end of the scene's first frame so that scenery placed by first-frame code counts; an
// agent that needs one sooner has them built then. A surface switched on or off has them
// brought up to date when next wanted: meshes of surfaces still on and unchanged are kept.
// Scenes without agents build nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeSystem.h"
#include "platform/kits/NavMesh.h"

class NavMeshSurface;

class NavigationSystem final : public RunsIn<FramePhase::Sync> {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;
  static NavigationSystem* Instance();

  // The mesh a unit at `p` walks on: that of the surface whose box holds it (the smallest
  // such), else of a surface without a box, else of the surface whose box is nearest.
  // nullptr when nothing in the scene is walkable (each mesh that fails is logged once).
  const NavMesh* MeshAt(Vector3 p);
  // The meshes built so far, in scene order of their surfaces.
  size_t meshCount() const;
  // Changes whenever meshes are added or dropped: a route planned before may be on a mesh
  // that is gone, or a better one may now be under its unit.
  uint32_t generation() const { return generation_; }
  // Brings the meshes up to date with the surfaces, when a surface changed since.
  void Refresh();

  // An agent exists in the current scene: its mesh will be wanted.
  void AgentCreated() { wanted_ = true; }
  // A surface was switched on or off.
  void SurfacesChanged() { stale_ = true; }

  void SceneStarted(Scene&) override;
  void Run(FramePhase) override;
  void SceneEnding(Scene&) override;

 private:
  struct Area {
    Ref<NavMeshSurface> surface;
    bool wholeScene = false;  // built with no surface in the scene
    NavBuildSettings settings;
    int32_t layerMask = -1;
    std::unique_ptr<NavMesh> mesh;  // nullptr: nothing walkable there
  };
  void Drop();
  std::vector<Area> areas_;
  bool stale_ = true;
  bool wanted_ = false;
  uint32_t generation_ = 0;
};
