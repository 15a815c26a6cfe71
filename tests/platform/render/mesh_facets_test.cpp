// Which meshes are lit per face: those whose every triangle has a single normal, where that
// is exactly what lighting each pixel gives. A curved one lit so would show its facets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace {
TEST(MeshFacetsTest, OnlyMeshesWithOneNormalPerTriangleAreFaceted) {
  MeshRenderer field;
  field.mesh = BuiltinMesh::Terrain;
  field.terrainSize = {100, 10, 100};
  field.heightfieldResolution = 9;
  for (int i = 0; i < 81; ++i) field.heights.push_back(0.5f + 0.4f * std::sin(static_cast<float>(i)));
  // Flat faces, and one triangle among them whose corner normals differ a little.
  MeshData bent = BuildBuiltinMesh(BuiltinMesh::Cube);
  bent.vertices[bent.indices[4]].normal = (bent.vertices[bent.indices[4]].normal + Vector3{0, 0.01f, 0}).Normalized();
  struct Case {
    std::string name;
    MeshData mesh;
    bool faceted;
  };
  const Case cases[] = {
      {"cube", BuildBuiltinMesh(BuiltinMesh::Cube), true},
      {"quad", BuildQuad(), true},
      {"sphere", BuildSphere(6, 8), false},
      {"terrain", BuildTerrain(field, 0, 0, 8, 8), false},
      {"cube with one bent corner", bent, false},
      {"nothing", MeshData{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFaceted(c.mesh), c.faceted) << c.name;
}
}  // namespace
