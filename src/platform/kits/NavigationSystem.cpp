#include "platform/kits/NavigationSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kits/NavMesh.h"
#include "platform/kits/NavSceneGeometry.h"
#include "platform/core/World.h"

NavigationSystem::NavigationSystem() {
  if (!World::Current().Service<NavigationSystem>()) World::Current().Service<NavigationSystem>() = this;
}
NavigationSystem::~NavigationSystem() {
  if (World* w = World::CurrentOrNull(); w && w->Service<NavigationSystem>() == this) w->Service<NavigationSystem>() = nullptr;
}
NavigationSystem* NavigationSystem::Instance() { return World::Current().Service<NavigationSystem>(); }

const NavMesh* NavigationSystem::Mesh() {
  if (built_) return mesh_.get();
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  built_ = true;
  const NavSceneGeometry source = NavSceneGeometry::Collect(*scene);
  std::string error;
  mesh_ = NavMesh::Build(source.geometry, source.settings, error);
  if (!mesh_) Log::Warn("navigation: scene \"" + scene->name() + "\" has no navigation mesh: " + error);
  return mesh_.get();
}

void NavigationSystem::SceneStarted(Scene&) {
  // Agents of the new scene were created while it was built, before this hook.
  mesh_.reset();
  built_ = false;
}

void NavigationSystem::Run(FramePhase) {
  if (wanted_ && !built_) Mesh();
}

void NavigationSystem::SceneEnding(Scene&) {
  mesh_.reset();
  built_ = false;
  wanted_ = false;
}
