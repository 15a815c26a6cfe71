// Ground from a seed: flat where play happens, shaped around it, and the physics ground at
// the drawn height.
#include "platform/physics/PhysicsFixture.h"
#include "platform/kits/ProceduralTerrain.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshRenderer.h"

namespace {
class TerrainTest : public PhysicsTest {
 protected:
  GameObject* MakeTerrain(int seed) {
    GameObject* o = GameObject::Create("Terrain");
    o->SetTag("Ground");
    o->SetActive(false);
    o->transform()->SetPosition({100, -20, 0});  // the lowest ground it can hold
    auto* t = o->AddComponent<ProceduralTerrain>();
    t->seed = seed;
    t->size = {800, 600};
    t->resolution = 81;
    t->range = 200;
    t->shapes = {{TerrainShapeKind::Mountain, {300, 200}, {}, 150, 120}, {TerrainShapeKind::Basin, {-100, -150}, {}, 120, 15}};
    t->flat = {{{100, 0}, {60, 80}, 0, 40}};
    t->waterLevel = -3;
    o->SetActive(true);
    return o;
  }
};

TEST_F(TerrainTest, FlatWhereItIsToldShapedElsewhereAndTheSameForTheSameSeed) {
  GameObject* o = MakeTerrain(5);
  const auto* t = o->GetComponent<ProceduralTerrain>();
  for (Vector2 p : {Vector2{100, 0}, Vector2{45, -75}, Vector2{155, 75}}) EXPECT_FLOAT_EQ(t->HeightAt(p.x, p.y), 0);
  EXPECT_GT(t->HeightAt(300, 200), 80) << "the mountain";
  EXPECT_LT(t->HeightAt(-100, -150), -5) << "the basin";
  // Just past the flat area's edge the land starts to change, and fully so past its blend.
  EXPECT_NE(t->HeightAt(100, 130), 0);

  const auto* r = o->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->heightfieldResolution, 81);
  ASSERT_EQ(r->heights.size(), 81u * 81u);
  // The sample at the flat area's centre draws at world height 0 (the object sits at −20).
  EXPECT_NEAR(r->HeightAt(40, 40) + o->transform()->position().y, 0, 1e-3f);

  GameObject* again = MakeTerrain(5);
  EXPECT_EQ(again->GetComponent<MeshRenderer>()->heights, r->heights);
  GameObject* other = MakeTerrain(6);
  EXPECT_NE(other->GetComponent<MeshRenderer>()->heights, r->heights);
}

TEST_F(TerrainTest, TheGroundAHelicopterTouchesIsTheGroundDrawn) {
  GameObject* o = MakeTerrain(5);
  Steps(1);
  const auto* r = o->GetComponent<MeshRenderer>();
  const Vector3 origin = o->transform()->position();
  const float cell = 800.0f / 80;
  for (auto [ix, iz] : {std::pair{60, 60}, {20, 10}, {70, 30}}) {
    const float x = origin.x - 400 + cell * static_cast<float>(ix), z = origin.z - 300 + 600.0f / 80 * static_cast<float>(iz);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 500, z}, Vector3::Down(), hit));
    SCOPED_TRACE(testing::Message() << "sample " << ix << "," << iz);
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Ground");
    EXPECT_NEAR(hit.point.y, origin.y + r->HeightAt(ix, iz), 0.15f);
  }
  // On the flat area a body comes to rest level and where it was set down.
  GameObject* box = Box("Crate", {100, 3, 0}, 1, {2, 1, 4});
  Steps(150);
  EXPECT_NEAR(box->transform()->position().x, 100, 0.01f);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(TerrainTest, PropsStandOnTheLandOutsideTheFlatAreasAndAboveTheWater) {
  GameObject* o = GameObject::Create("Terrain");
  o->SetActive(false);
  auto* t = o->AddComponent<ProceduralTerrain>();
  t->size = {400, 400};
  t->resolution = 41;
  t->range = 100;
  t->transform()->SetPosition({0, -30, 0});
  t->flat = {{{0, 0}, {50, 50}, 0, 20}};
  t->waterLevel = -2;
  t->props.resize(1);
  t->props[0].model.name = "tree_pine";
  ASSERT_TRUE(t->props[0].model.Resolve());
  t->props[0].count = 40;
  t->props[0].maxSlope = 1;
  o->SetActive(true);
  int placed = 0;
  for (Transform* group : o->transform()->children())
    for (Transform* prop : group->children()) {
      if (!prop->gameObject()->GetComponent<MeshRenderer>()) continue;
      ++placed;
      const Vector3 p = prop->position();
      EXPECT_FALSE(std::fabs(p.x) < 50 && std::fabs(p.z) < 50) << "a prop on the flat area";
      EXPECT_GT(t->HeightAt(p.x, p.z), t->waterLevel);
    }
  EXPECT_EQ(placed, 40);
}
}  // namespace
