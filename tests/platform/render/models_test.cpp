// Named models and pictures: every one builds whole, and scene data naming one that does not
// exist is refused with the name.
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "platform/data/DataFixtures.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/SpriteRenderer.h"

namespace {
TEST(ModelTest, EveryNamedModelIsWholeAndHasItsOwnAndLiveryParts) {
  const std::vector<std::string> names = Model::Names();
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto m = Model::Find(name);
    ASSERT_NE(m, nullptr);
    auto whole = [](const MeshData& d) {
      ASSERT_FALSE(d.indices.empty());
      EXPECT_EQ(d.indices.size() % 3, 0u);
      for (uint32_t i : d.indices) ASSERT_LT(i, d.vertices.size());
      for (const MeshVertex& v : d.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        ASSERT_NEAR(v.normal.Magnitude(), 1, 1e-3f);
      }
      // No triangle folds to nothing (a pole's or a cap's centre): each costs the rasteriser
      // as much to transform and set up as one it draws.
      int folded = 0;
      for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        const Vector3 a = d.vertices[d.indices[t]].position, b = d.vertices[d.indices[t + 1]].position,
                      c = d.vertices[d.indices[t + 2]].position;
        folded += Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-14f;
      }
      EXPECT_EQ(folded, 0);
    };
    whole(m->mesh());
    // A far stand-in is whole too, and plainer than what it stands in for.
    if (!m->far().indices.empty()) {
      whole(m->far());
      EXPECT_LT(m->far().indices.size(), m->mesh().indices.size());
    }
    EXPECT_EQ(Model::Find(name), m) << "built once and kept";
  }
  // A helicopter keeps its glass and skids whatever its livery.
  int own = 0, livery = 0;
  for (const MeshVertex& v : Model::Find("heli_scout")->mesh().vertices) (v.color.a > 0.5f ? livery : own)++;
  EXPECT_GT(own, 0);
  EXPECT_GT(livery, 0);
  EXPECT_EQ(Model::Find("no-such-model"), nullptr);
}

// Scenery standing on a box collider is drawn in the collider's unit box, near and far, so what
// the helicopter sees is what it hits (a stack drawn twice its solid's height was flown through).
// Bands, hoops and the top course of sandbags may stand a little proud of it.
TEST(ModelTest, SceneryForABoxColliderKeepsWithinItsUnitBox) {
  for (const char* name : {"chimney", "lighthouse", "sea_stack", "islet", "cliff", "pier", "sandbags", "lattice", "pole", "storage_tank", "road", "gate_beam", "crate"}) {
    SCOPED_TRACE(name);
    const auto m = Model::Find(name);
    ASSERT_NE(m, nullptr);
    for (const MeshData* d : {&m->mesh(), &m->far()})
      for (const MeshVertex& v : d->vertices)
        for (float c : {v.position.x, v.position.y, v.position.z}) ASSERT_LE(std::fabs(c), 0.54f);
  }
}

// Solids are drawn with their back faces dropped: a triangle wound against its normal (a part
// placed through a mirroring transform) would vanish from the outside and show from within.
TEST(ModelTest, EveryTriangleWindsWithItsOutsideFacing) {
  for (const std::string& name : Model::Names()) {
    SCOPED_TRACE(name);
    const MeshData& d = Model::Find(name)->mesh();
    int against = 0;
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      const MeshVertex &a = d.vertices[d.indices[t]], &b = d.vertices[d.indices[t + 1]], &c = d.vertices[d.indices[t + 2]];
      const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
      if (face.SqrMagnitude() < 1e-12f) continue;  // a sliver at a pole has no side
      if (Vector3::Dot(face, a.normal + b.normal + c.normal) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
  }
}

// A building is seen from every side and from above: each of its parts is shut (every edge met
// once each way, no side open onto the sky) and encloses its room with its outside out (a part
// turned inside out by a mirroring transform is dropped from the outside by culling).
TEST(ModelTest, BuildingsAreShutPartsFacingOut) {
  for (const char* name : {"building", "building_depot", "building_hall", "building_hangar"}) {
    SCOPED_TRACE(name);
    const auto m = Model::Find(name);
    ASSERT_NE(m, nullptr);
    const MeshData& d = m->mesh();
    using Point = std::array<float, 3>;
    auto at = [&](size_t i) {
      const Vector3 p = d.vertices[d.indices[i]].position;
      return Point{p.x, p.y, p.z};
    };
    std::map<std::pair<Point, Point>, int> edges;  // +1 each time along, -1 each time back
    std::map<Point, Point> parent;                 // the parts: corners joined by edges
    std::function<Point(Point)> root = [&](Point p) {
      auto it = parent.try_emplace(p, p).first;
      return it->second == p ? p : it->second = root(it->second);
    };
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3)
      for (size_t k = 0; k < 3; ++k) {
        const Point p = at(t + k), q = at(t + (k + 1) % 3);
        if (p < q) ++edges[{p, q}];
        else --edges[{q, p}];
        parent[root(p)] = root(q);
      }
    int open = 0;
    for (const auto& [edge, count] : edges) open += count != 0;
    EXPECT_EQ(open, 0);
    std::map<Point, double> volume;  // six times each part's, signed by its winding
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      const Vector3 a = d.vertices[d.indices[t]].position, b = d.vertices[d.indices[t + 1]].position,
                    c = d.vertices[d.indices[t + 2]].position;
      volume[root(at(t))] += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    int inward = 0;
    for (const auto& [part, v] : volume) inward += v <= 0;
    EXPECT_GT(volume.size(), 10u);
    EXPECT_EQ(inward, 0);
  }
}

class LookDataTest : public DataTest {
 protected:
  // Loads the text into a throwaway scene and returns one line for each problem found. The
  // method's name hides the type of the same name, hence the leading colons below.
  std::vector<std::string> Problems(const std::string& text) {
    ::Problems ps;
    Scene scratch("scratch");
    SceneLoader::LoadSceneText(text, FixtureAssets() + "/scenes/inline.json", scratch, platform.data().templates(), ps);
    std::vector<std::string> lines;
    for (const auto& p : ps) lines.push_back(p.Line());
    return lines;
  }
};

TEST_F(LookDataTest, ModelsAndSpritesAreNamedInSceneData) {
  EXPECT_TRUE(Problems(R"({"objects": [{"name": "A", "components": [
      {"type": "MeshRenderer", "fields": {"model": "tank_hull", "material": "water"}},
      {"type": "SpriteRenderer", "fields": {"sprite": "finish"}}]}]})").empty());
  const auto bad = Problems(R"({"objects": [{"name": "A", "components": [
      {"type": "MeshRenderer", "fields": {"model": "tank_hul"}},
      {"type": "SpriteRenderer", "fields": {"sprite": "finnish"}}]}]})");
  // Each misspelt name gives its own problem, in the order of the components, so loading must go
  // on after the first.
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_NE(bad[0].find("no model named \"tank_hul\""), std::string::npos) << bad[0];
  EXPECT_NE(bad[1].find("no sprite named \"finnish\""), std::string::npos) << bad[1];
}
}  // namespace
