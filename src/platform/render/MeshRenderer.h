#pragma once
// What an object looks like: one of the built-in meshes in a colour. Data only for now.
// The terrain mesh is a heightfield: `heights` holds heightfieldResolution × heightfieldResolution
// samples in 0..1, row by row along z, scaled to terrainSize (x extent, greatest height,
// z extent) and centred on the object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

enum class BuiltinMesh { Cube, Sphere, Cylinder, Capsule, Plane, Torus, Cone, Terrain };
ENUM_INFO(BuiltinMesh, {"cube", 0}, {"sphere", 1}, {"cylinder", 2}, {"capsule", 3}, {"plane", 4},
          {"torus", 5}, {"cone", 6}, {"terrain", 7})

class MeshRenderer : public Component {
  COMPONENT(MeshRenderer)

 public:
  bool enabled = true;
  BuiltinMesh mesh = BuiltinMesh::Cube;
  Color color = Color::White();
  Vector3 terrainSize{100, 10, 100};
  int heightfieldResolution = 0;
  std::vector<float> heights;

  // The terrain height (world units above the object) at a sample, 0 for a sample outside
  // the field or a field whose size does not match its resolution.
  float HeightAt(int ix, int iz) const;
};
