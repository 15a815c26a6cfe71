#pragma once
// What an object looks like: one of the built-in meshes, or a named model built in code, in a
// colour; `emission` makes it glow (0 lit by the sun only, 1 its full colour without light).
// The terrain mesh is a heightfield: `heights` holds heightfieldResolution × heightfieldResolution
// samples in 0..1, row by row along z, scaled to terrainSize (x extent, greatest height,
// z extent) and centred on the object. `castShadows` false leaves it out of the shadows (thin
// spinning blades would throw a line of stair-steps at the shadow map's size).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

class Model;

enum class BuiltinMesh { Cube, Sphere, Cylinder, Capsule, Plane, Torus, Cone, Terrain };
ENUM_INFO(BuiltinMesh, {"cube", 0}, {"sphere", 1}, {"cylinder", 2}, {"capsule", 3}, {"plane", 4},
          {"torus", 5}, {"cone", 6}, {"terrain", 7})

// How a surface takes light: plain, or water (mirrors the sky, glints, more opaque at grazing
// angles). A terrain mesh is always shaded as ground by its height and slope.
enum class MaterialKind { Standard, Water };
ENUM_INFO(MaterialKind, {"standard", 0}, {"water", 1})

class MeshRenderer : public Component {
  COMPONENT(MeshRenderer)

 public:
  bool enabled = true;
  bool castShadows = true;
  BuiltinMesh mesh = BuiltinMesh::Cube;
  AssetRef<Model> model;  // when set, drawn instead of the built-in mesh
  float emission = 0;
  MaterialKind material = MaterialKind::Standard;
  Color color = Color::White();
  Vector3 terrainSize{100, 10, 100};
  int heightfieldResolution = 0;
  std::vector<float> heights;

  // The terrain height (world units above the object) at a sample, 0 for a sample outside
  // the field or a field whose size does not match its resolution.
  float HeightAt(int ix, int iz) const;
};
