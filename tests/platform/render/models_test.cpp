// Named models and pictures: every one builds whole, and scene data naming one that does not
// exist is refused with the name.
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

class LookDataTest : public DataTest {
 protected:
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
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_NE(bad[0].find("no model named \"tank_hul\""), std::string::npos) << bad[0];
  EXPECT_NE(bad[1].find("no sprite named \"finnish\""), std::string::npos) << bad[1];
}
}  // namespace
