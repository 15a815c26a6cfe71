// The radar's map, painted from a small terrain: water where the ground lies under the water
// line or under a water surface, land elsewhere and on an island, the dark beyond the
// terrain's edge; and the
// map's window follows the helicopter across it and turns with its heading.
#include "combat/RadarMap.h"
#include "combat/RadarSystem.h"
#include "platform/core/CoreFixture.h"
#include "platform/kits/ProceduralTerrain.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// 400 × 200 m of flat ground at 0 with a basin 20 m deep in its west half, below the water
// line at -3.
ProceduralTerrain* SmallTerrain() {
  GameObject* o = GameObject::Create("Terrain");
  o->SetActive(false);
  auto* t = o->AddComponent<ProceduralTerrain>();
  t->size = {400, 200};
  t->resolution = 21;
  t->noiseHeight = 0;
  t->range = 40;
  t->waterLevel = -3;
  t->shapes = {{TerrainShapeKind::Basin, {-100, 0}, {}, 60, 20}};
  o->SetActive(true);
  return t;
}

struct Pixel {
  int r, g, b;
};
Pixel At(const Sprite& s, Vector2 share) {  // share of the picture from its lower left
  const int x = std::clamp(static_cast<int>(share.x * static_cast<float>(s.width())), 0, s.width() - 1);
  const int y = std::clamp(static_cast<int>((1 - share.y) * static_cast<float>(s.height())), 0, s.height() - 1);
  const uint8_t* p = &s.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(s.width()) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}
bool Watery(Pixel p) { return p.b > p.g && p.b > p.r + 40; }
bool Green(Pixel p) { return p.g > p.r && p.g > p.b; }

TEST_F(CoreTest, TheRadarMapShowsWaterLandAndTheEdgeWhereTheyAre) {
  ProceduralTerrain* terrain = SmallTerrain();
  GameObject* pond = GameObject::Create("Pond");  // a box of water on the ground in the east
  pond->transform()->SetPosition({120, 0.5f, 0});
  pond->transform()->SetLocalScale({40, 1, 40});
  std::vector<Ref<MeshRenderer>> water = {pond->AddComponent<MeshRenderer>()};
  GameObject* isle = GameObject::Create("Isle");  // a round island in the basin's lake
  isle->transform()->SetPosition({-100, -2, 0});
  isle->transform()->SetLocalScale({30, 1, 30});
  auto* round = isle->AddComponent<MeshRenderer>();
  round->mesh = BuiltinMesh::Cylinder;
  const RadarMap map = RadarMap::Paint(*terrain, water, {round}, 64);
  ASSERT_NE(map.picture, nullptr);
  EXPECT_EQ(map.picture->width(), 64);
  EXPECT_EQ(map.extent, 400) << "the square around the terrain";
  const Sprite& s = *map.picture;
  EXPECT_TRUE(Watery(At(s, map.At(-100, 25)))) << "the basin under the water line";
  EXPECT_FALSE(Watery(At(s, map.At(-100, 0)))) << "the island standing out of it";
  EXPECT_TRUE(Watery(At(s, map.At(120, 0)))) << "under the pond's surface";
  EXPECT_TRUE(Green(At(s, map.At(40, 60)))) << "flat dry ground";
  const Pixel beyond = At(s, map.At(0, 180));  // north of the terrain's 100 m half depth
  EXPECT_LT(beyond.r + beyond.g + beyond.b, 100) << "dark beyond the edge";
  EXPECT_NEAR(map.At(-200, -200).x, 0, 1e-5f);
  EXPECT_NEAR(map.At(200, 200).y, 1, 1e-5f);
}

TEST_F(CoreTest, TheRadarMapWindowFollowsThePlayerAndTurnsWithItsHeading) {
  ProceduralTerrain* terrain = SmallTerrain();
  GameObject* panel = GameObject::Create("Map");
  panel->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  auto* image = panel->AddComponent<Image>();
  GameObject* heli = GameObject::Create("Heli");
  heli->transform()->SetPosition({50, 30, -20});
  heli->transform()->SetEulerAngles({0, 30, 0});
  GameObject* radar = GameObject::Create("Radar");
  radar->AddComponent<Camera>()->fieldOfView = 40;
  auto* system = radar->AddComponent<RadarSystem>();
  system->RadarDistance = 400;
  system->PlayerTarget = heli->transform();
  system->Map = image;
  system->Terrain = terrain;
  Frames(2);
  ASSERT_NE(image->sprite.Get(), nullptr) << "painted at the start";
  EXPECT_NEAR(image->uvCenter.x, (50 + 200) / 400.0f, 1e-3f);
  EXPECT_NEAR(image->uvCenter.y, (-20 + 200) / 400.0f, 1e-3f);
  EXPECT_NEAR(image->uvAngle, 30, 1e-3f);
  // The icons' scale: half of a 200 pixel picture spans 400 m × tan 20° of ground.
  const float metres = 200 / (0.5f * 100 / (400 * std::tan(20 * Mathf::Deg2Rad)));
  EXPECT_NEAR(image->uvSize, metres / 400, 0.01f);
  heli->transform()->SetPosition({-50, 30, 60});
  heli->transform()->SetEulerAngles({0, 200, 0});
  Frames(2);
  EXPECT_NEAR(image->uvCenter.x, 150 / 400.0f, 1e-3f);
  EXPECT_NEAR(image->uvCenter.y, 260 / 400.0f, 1e-3f);
  EXPECT_NEAR(image->uvAngle, 200, 1e-3f);
}
}  // namespace
