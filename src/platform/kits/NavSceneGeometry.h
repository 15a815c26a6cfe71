#pragma once
// What of a scene is walkable: the triangles of its static colliders (boxes, terrain, meshes;
// spheres and capsules by their bounding boxes), chosen as NavMeshSurface describes.
#include <vector>

#include "platform/kits/NavMesh.h"

class NavMeshSurface;
class Scene;

struct NavSceneGeometry {
  NavGeometry geometry;
  NavBuildSettings settings;
  // The enabled surfaces on active objects, in scene order.
  static std::vector<NavMeshSurface*> Surfaces(const Scene& scene);
  // The unit size and box a surface's mesh is built for.
  static NavBuildSettings SettingsOf(const NavMeshSurface& surface);
  // What one surface marks; with no surface, every static collider of the scene at the
  // default unit size.
  static NavSceneGeometry Collect(const Scene& scene, const NavMeshSurface* surface);
};
