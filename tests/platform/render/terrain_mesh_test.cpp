// A terrain piece's coarser stand-in, drawn from afar beside finer pieces: it keeps the
// field's outline and hangs a skirt deep enough that no slit opens along a finer neighbour.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {
struct Field {
  MeshRenderer r;
  explicit Field(int n) {
    r.mesh = BuiltinMesh::Terrain;
    r.terrainSize = {480, 60, 480};
    r.heightfieldResolution = n;
    // Sharp bumps at odd samples: where a coarser piece, which skips them, strays most.
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        r.heights.push_back(0.5f + 0.3f * std::sin(static_cast<float>(x) * 0.7f) * std::cos(static_cast<float>(z) * 1.3f) +
                            ((x % 2) ? 0.15f : 0.0f));
  }
  Vector3 At(int x, int z) const {
    const float c = r.terrainSize.x / static_cast<float>(r.heightfieldResolution - 1);
    return {-r.terrainSize.x * 0.5f + c * static_cast<float>(x), r.HeightAt(x, z), -r.terrainSize.z * 0.5f + c * static_cast<float>(z)};
  }
};

TEST(TerrainMeshTest, ACoarsePieceKeepsItsOutlineAndHidesTheSlitsAlongFinerNeighbours) {
  const Field f(49);
  struct Case {
    int x0, z0, x1, z1;
  };
  // A whole piece, and one whose sides are odd (its last row and column are not on the step).
  for (const Case c : {Case{0, 0, 24, 24}, Case{24, 24, 48, 45}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.z0 << " .. " << c.x1 << "," << c.z1);
    const MeshData fine = BuildTerrain(f.r, c.x0, c.z0, c.x1, c.z1);
    const MeshData coarse = BuildTerrain(f.r, c.x0, c.z0, c.x1, c.z1, 2);
    EXPECT_LT(coarse.indices.size() * 2, fine.indices.size()) << "about a quarter of the triangles, and a skirt";
    ASSERT_EQ(coarse.indices.size() % 3, 0u);
    for (uint32_t i : coarse.indices) ASSERT_LT(i, coarse.vertices.size());

    auto has = [&](Vector3 p) {
      for (const MeshVertex& v : coarse.vertices)
        if (Vector3::Distance(v.position, p) < 1e-3f) return true;
      return false;
    };
    for (Vector3 corner : {f.At(c.x0, c.z0), f.At(c.x1, c.z0), f.At(c.x0, c.z1), f.At(c.x1, c.z1)}) EXPECT_TRUE(has(corner));

    // Skirt triangles (some corner below the ground) face out of the piece.
    const Vector3 middle = (f.At(c.x0, c.z0) + f.At(c.x1, c.z1)) * 0.5f;
    float lowest = 1e9f;
    int skirt = 0;
    for (size_t t = 0; t < coarse.indices.size(); t += 3) {
      const Vector3 a = coarse.vertices[coarse.indices[t]].position, b = coarse.vertices[coarse.indices[t + 1]].position,
                    d = coarse.vertices[coarse.indices[t + 2]].position;
      const Vector3 n = Vector3::Cross(b - a, d - a);
      if (std::fabs(n.y) > 1e-3f * n.Magnitude()) {
        EXPECT_GT(n.y, 0) << "the ground faces up";
        continue;
      }
      ++skirt;
      const Vector3 side = (a + b + d) / 3 - middle;
      EXPECT_GT(Vector3::Dot(n, Vector3{side.x, 0, side.z}), 0) << "a skirt faces out";
      lowest = std::min({lowest, a.y, b.y, d.y});
    }
    EXPECT_GT(skirt, 0);
    // Every sample a finer neighbour has on the rim lies above the skirt's foot.
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z : {c.z0, c.z1}) EXPECT_GT(f.At(x, z).y, lowest);
    for (int z = c.z0; z <= c.z1; ++z)
      for (int x : {c.x0, c.x1}) EXPECT_GT(f.At(x, z).y, lowest);
  }
}
}  // namespace
