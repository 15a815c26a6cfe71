/*
 * Gathers the colliders that count as ground and turns them into world-space triangles for
 * NavMesh::Build. Collect chooses the objects, either by walking down from a surface or by taking
 * the whole scene; AddColliders then filters their components, and AddCollider picks the
 * conversion by collider type. The results are appended to one NavGeometry, and no state is kept
 * between calls.
 */
#include "platform/kits/NavSceneGeometry.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/NavMeshSurface.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

namespace {
// A box in the object's own frame (offset and half size), placed in the world.
void AddLocalBox(NavGeometry& g, const Transform& t, Vector3 centre, Vector3 half) {
  // The corner order must be the one AddBox expects, or its faces would be wound wrongly: index 5
  // (binary 101) is +x, -y, +z.
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = t.TransformPoint(
        {centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
         centre.z + (i & 4 ? half.z : -half.z)});
  g.AddBox(corners);
}

void AddTerrain(NavGeometry& g, const Transform& t, const TerrainCollider& terrain) {
  const int sx = terrain.samplesX(), sz = terrain.samplesZ();
  const std::vector<float> h = terrain.heights();
  // Fewer than two samples on a side would divide by zero below, and a height count that does not
  // match would be read out of range; such a terrain adds nothing.
  if (sx < 2 || sz < 2 || h.size() != static_cast<size_t>(sx) * static_cast<size_t>(sz)) return;
  const Vector3 size = terrain.size();
  // Samples lie row by row along x: with sx = 3, sample (2, 1) is h[5] and sits at the full
  // size.x. Heights are scaled by size.y.
  auto at = [&](int x, int z) {
    return t.TransformPoint({size.x * static_cast<float>(x) / static_cast<float>(sx - 1),
                             h[static_cast<size_t>(z) * static_cast<size_t>(sx) + static_cast<size_t>(x)] * size.y,
                             size.z * static_cast<float>(z) / static_cast<float>(sz - 1)});
  };
  for (int z = 0; z + 1 < sz; ++z)
    for (int x = 0; x + 1 < sx; ++x) {
      g.AddTriangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
      g.AddTriangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
    }
}

void AddMesh(NavGeometry& g, const Transform& t, const MeshCollider& mesh) {
  const std::vector<Vector3> v = mesh.vertices();
  const std::vector<int> tris = mesh.triangles();
  // A triangle with an index outside the vertex list is skipped whole, and one or two indices left
  // over at the end are ignored.
  auto in = [&](int i) { return i >= 0 && static_cast<size_t>(i) < v.size(); };
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    if (in(tris[i]) && in(tris[i + 1]) && in(tris[i + 2]))
      g.AddTriangle(t.TransformPoint(v[static_cast<size_t>(tris[i])]),
                    t.TransformPoint(v[static_cast<size_t>(tris[i + 1])]),
                    t.TransformPoint(v[static_cast<size_t>(tris[i + 2])]));
}

void AddCollider(NavGeometry& g, const Collider& c) {
  const Transform& t = *c.transform();
  if (auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) return AddTerrain(g, t, *terrain);
  if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) return AddMesh(g, t, *mesh);
  // Moving bodies are not ground.
  if (c.attachedRigidbody()) return;
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return AddLocalBox(g, t, c.center(), box->size() * 0.5f);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->radius();
    return AddLocalBox(g, t, c.center(), {r, r, r});
  }
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    // Half the length is never less than the radius: height 2, radius 0.5 along y gives half sizes
    // (0.5, 1, 0.5), while height 0.6 gives a cube of half size 0.5.
    const float r = capsule->radius(), half = std::max(capsule->height() * 0.5f, r);
    const int axis = capsule->direction();
    return AddLocalBox(g, t, c.center(), {axis == 0 ? half : r, axis == 1 ? half : r, axis == 2 ? half : r});
  }
}

void AddColliders(NavGeometry& g, const GameObject& o) {
  for (const auto& comp : o.components()) {
    auto* c = dynamic_cast<const Collider*>(comp.get());
    if (c && c->IsAlive() && c->enabled() && !c->isTrigger()) AddCollider(g, *c);
  }
}

// The surface's object and everything below it that is active and on its layers.
void AddMarked(NavGeometry& g, const Transform& t, uint32_t layers) {
  const GameObject& o = *t.gameObject();
  // An inactive object ends the walk for its whole branch, whereas one on another layer only
  // leaves out its own colliders and its children are still visited.
  if (!o.activeInHierarchy()) return;
  if ((layers >> o.layer) & 1u) AddColliders(g, o);
  for (const Transform* child : t.children()) AddMarked(g, *child, layers);
}
}  // namespace

std::vector<NavMeshSurface*> NavSceneGeometry::Surfaces(const Scene& scene) {
  std::vector<NavMeshSurface*> surfaces;
  for (GameObject* o : scene.AllObjects())
    if (o->activeInHierarchy())
      for (const auto& comp : o->components())
        if (auto* s = dynamic_cast<NavMeshSurface*>(comp.get()); s && s->IsAlive() && s->enabled())
          surfaces.push_back(s);
  return surfaces;
}

NavBuildSettings NavSceneGeometry::SettingsOf(const NavMeshSurface& s) {
  NavBuildSettings out;
  out.agentRadius = s.agentRadius;
  out.agentHeight = s.agentHeight;
  out.maxSlope = s.maxSlope;
  out.stepHeight = s.stepHeight;
  out.cellSize = s.cellSize;
  // Only the position places the box, not rotation or scale: a size of (4, 2, 4) at (10, 0, 0)
  // spans (8, -1, -2) to (12, 1, 2).
  if (s.size != Vector3{}) {  // a surface without a box leaves the bounds open
    const Vector3 p = s.transform()->position(), half = s.size * 0.5f;
    out.boundsMin = p - half;
    out.boundsMax = p + half;
  }
  return out;
}

// The surface's box does not filter colliders here; it travels in the settings for the build to
// apply. Without a surface, the settings keep their defaults and layers are not looked at.
NavSceneGeometry NavSceneGeometry::Collect(const Scene& scene, const NavMeshSurface* surface) {
  NavSceneGeometry out;
  if (surface) {
    out.settings = SettingsOf(*surface);
    AddMarked(out.geometry, *surface->transform(), static_cast<uint32_t>(surface->layerMask));
    return out;
  }
  for (GameObject* o : scene.AllObjects())
    if (o->activeInHierarchy()) AddColliders(out.geometry, *o);
  return out;
}
