#pragma once
// What of a scene is walkable: the triangles of its static colliders (boxes, terrain, meshes;
// spheres and capsules by their bounding boxes), chosen as NavMeshSurface describes.
#include "platform/kits/NavMesh.h"

class Scene;

struct NavSceneGeometry {
  NavGeometry geometry;
  NavBuildSettings settings;
  static NavSceneGeometry Collect(const Scene& scene);
};
