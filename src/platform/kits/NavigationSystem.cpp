/*
 * Keeps one area per wanted mesh and rebuilds lazily: events only set stale_, and the next Refresh
 * compares the surfaces with areas_, reuses what matches and builds the rest. Refresh is reached
 * from Run once an agent has announced itself, from MeshAt, or from an agent's update. Each change
 * of the set raises generation_, by which agents notice that their route needs planning again.
 */
#include "platform/kits/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/NavMeshSurface.h"
#include "platform/kits/NavSceneGeometry.h"

NavigationSystem::NavigationSystem() {
  // The first service in a world takes the slot; a later one leaves it alone, and the destructor
  // empties it only if it holds this very object.
  if (!World::Current().Service<NavigationSystem>()) World::Current().Service<NavigationSystem>() = this;
}
NavigationSystem::~NavigationSystem() {
  if (World* w = World::CurrentOrNull(); w && w->Service<NavigationSystem>() == this) w->Service<NavigationSystem>() = nullptr;
}
NavigationSystem* NavigationSystem::Instance() { return World::Current().Service<NavigationSystem>(); }

namespace {
bool Bounded(const NavBuildSettings& s) {
  return s.boundsMin.x <= s.boundsMax.x && s.boundsMin.y <= s.boundsMax.y && s.boundsMin.z <= s.boundsMax.z;
}
// How far `p` is outside the box (0 inside it).
float Outside(const NavBuildSettings& s, Vector3 p) {
  // Each axis gives 0 between its bounds, else the gap to the nearer side: gaps of 3 in x and 4 in
  // z make a distance of 5.
  const float dx = std::max({s.boundsMin.x - p.x, 0.0f, p.x - s.boundsMax.x});
  const float dy = std::max({s.boundsMin.y - p.y, 0.0f, p.y - s.boundsMax.y});
  const float dz = std::max({s.boundsMin.z - p.z, 0.0f, p.z - s.boundsMax.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float Volume(const NavBuildSettings& s) {
  const Vector3 d = s.boundsMax - s.boundsMin;
  return d.x * d.y * d.z;
}
std::string Where(const Scene& scene, const NavMeshSurface* surface) {
  std::string at = "scene \"" + scene.name() + "\"";
  return surface ? "surface \"" + surface->gameObject()->name + "\" of " + at : at;
}
}  // namespace

void NavigationSystem::Refresh() {
  if (!stale_) return;
  Scene* scene = Scene::Current();
  if (!scene) return;
  // Cleared only once a scene is there, so a call without one leaves the request standing.
  stale_ = false;
  std::vector<NavMeshSurface*> wanted = NavSceneGeometry::Surfaces(*scene);
  if (wanted.empty()) wanted.push_back(nullptr);  // no surface: the whole scene

  std::vector<Area> next;
  next.reserve(wanted.size());
  bool changed = false;
  for (NavMeshSurface* s : wanted) {
    const NavBuildSettings settings = s ? NavSceneGeometry::SettingsOf(*s) : NavBuildSettings{};
    const int32_t layers = s ? s->layerMask : -1;
    // The whole-scene area is matched by its flag, not by an empty surface reference. Colliders
    // are not compared, so moving one does not by itself cause a rebuild.
    auto same = std::find_if(areas_.begin(), areas_.end(), [&](const Area& a) {
      return (s ? !a.wholeScene && a.surface.Get() == s : a.wholeScene) && a.settings == settings &&
             a.layerMask == layers;
    });
    if (same != areas_.end()) {
      // Only the owning pointer moves, so the mesh keeps its address. Erasing the entry leaves in
      // areas_ just those that nothing wants any more.
      next.push_back(std::move(*same));
      areas_.erase(same);
      continue;
    }
    changed = true;
    const NavSceneGeometry source = NavSceneGeometry::Collect(*scene, s);
    std::string error;
    // A failed build is stored too, with a null mesh, so that the next Refresh finds it unchanged
    // and neither retries nor logs again.
    Area a{s, s == nullptr, settings, layers, NavMesh::Build(source.geometry, source.settings, error)};
    if (!a.mesh) Log::Warn("navigation: " + Where(*scene, s) + " has no navigation mesh: " + error);
    next.push_back(std::move(a));
  }
  if (!areas_.empty()) changed = true;  // what is left here is dropped
  areas_ = std::move(next);
  if (changed) ++generation_;
}

const NavMesh* NavigationSystem::MeshAt(Vector3 p) {
  Refresh();
  const NavMesh* best = nullptr;
  // Distance decides first, then volume: inside boxes of 1000 and 200, the 200 wins. An area
  // without a box counts as distance 0 with infinite volume, so it loses to a box around the point
  // but beats one the point is outside of. Full ties keep the earlier area.
  float bestOut = std::numeric_limits<float>::infinity(), bestVolume = bestOut;
  for (const Area& a : areas_) {
    if (!a.mesh) continue;
    const bool bounded = Bounded(a.settings);
    const float out = bounded ? Outside(a.settings, p) : 0.0f;
    const float volume = bounded ? Volume(a.settings) : std::numeric_limits<float>::infinity();
    if (out < bestOut || (out == bestOut && volume < bestVolume)) {
      best = a.mesh.get();
      bestOut = out;
      bestVolume = volume;
    }
  }
  return best;
}

size_t NavigationSystem::meshCount() const {
  return static_cast<size_t>(std::count_if(areas_.begin(), areas_.end(), [](const Area& a) { return a.mesh != nullptr; }));
}

void NavigationSystem::Drop() {
  if (!areas_.empty()) ++generation_;
  areas_.clear();
  stale_ = true;
}

void NavigationSystem::SceneStarted(Scene&) {
  // Agents of the new scene were created while it was built, before this hook.
  Drop();
}

void NavigationSystem::Run(FramePhase) {
  if (wanted_) Refresh();
}

void NavigationSystem::SceneEnding(Scene&) {
  Drop();
  // Reset here and not in SceneStarted, which would wipe out what the new scene's agents have
  // already asked for.
  wanted_ = false;
}
