// The look's effects in the real gameplay scene: dust under the rotor near the ground, smoke as
// the helicopter is hurt, the next ring glowing; and a run with them is the same run, to the
// last number of its dump, as one with them switched off.
#include <nlohmann/json.hpp>

#include <fstream>

#include "PlayFixture.h"
#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/core/CoreFixture.h"
#include "flight/HelicopterController.h"
#include "flight/RotorWash.h"
#include "flight/WaterSurfaces.h"
#include "mission/NextRingGlow.h"
#include "platform/data/Dump.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// A dump without what only the effects change: their own objects and the rings' light.
ordered_json WithoutLooks(ordered_json d) {
  ordered_json objects = ordered_json::array();
  for (ordered_json& o : d["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("/Effects", 0) == 0) continue;
    for (ordered_json& c : o["components"])
      if (c["type"] == "MeshRenderer") c["fields"].erase("emission");
    objects.push_back(o);
  }
  d["objects"] = objects;
  return d;
}

TEST(RotorWashTest, DustFollowsHeightAndMotorSmokeFollowsDamage) {
  struct Dust {
    float height, engine, expected;
  };
  for (const Dust& d : {Dust{0, 50, 1}, {8, 50, 0.5f}, {16, 50, 0}, {30, 50, 0}, {0, 12.5f, 0.5f}, {2, 0, 0},
                        {NAN, 50, 0}, {-1, 50, 0}})
    EXPECT_NEAR(RotorWash::DustStrength(d.height, d.engine, 16), d.expected, 1e-5f) << d.height << " m, " << d.engine;
  EXPECT_EQ(RotorWash::DustStrength(0, 50, 0), 0) << "no height given: no dust";
  struct Smoke {
    float health, expected;
  };
  for (const Smoke& s : {Smoke{100, 0}, {75, 0}, {37.5f, 0.5f}, {0, 1}, {-20, 1}, {NAN, 0}})
    EXPECT_NEAR(RotorWash::SmokeStrength(s.health, 100, 0.75f), s.expected, 1e-5f) << s.health;
  EXPECT_EQ(RotorWash::SmokeStrength(10, 0, 0.75f), 0) << "no starting health: no smoke";
}

// Where the rotor blows on water: over a lake plane below the land's level, or over a box of
// river whose top lies on the ground; not where the ground rises out of the water, beside it,
// or over water that is switched off.
TEST_F(CoreTest, WaterIsFoundOverTheGroundPointWhereASurfaceCoversIt) {
  GameObject* lake = GameObject::Create("Lake");
  lake->transform()->SetPosition({0, -3, 0});
  lake->transform()->SetLocalScale({10, 1, 10});  // 100 m across
  auto* plane = lake->AddComponent<MeshRenderer>();
  plane->mesh = BuiltinMesh::Plane;
  GameObject* river = GameObject::Create("River");
  river->transform()->SetPosition({400, 0.03f, 0});
  river->transform()->SetLocalScale({40, 0.06f, 500});
  river->transform()->SetEulerAngles({0, 90, 0});  // runs along x
  river->AddComponent<MeshRenderer>();
  GameObject* off = GameObject::Create("Pond");
  off->transform()->SetPosition({0, 5, 300});
  off->transform()->SetLocalScale({10, 1, 10});
  off->AddComponent<MeshRenderer>()->mesh = BuiltinMesh::Plane;
  off->SetActive(false);
  const std::vector<Ref<MeshRenderer>> water = {plane, river->GetComponent<MeshRenderer>(), off->GetComponent<MeshRenderer>()};
  struct Case {
    Vector3 ground;
    std::optional<float> surface;
  };
  for (const Case& c : {Case{{10, -8, 20}, -3.0f}, {{49, -4, -49}, -3.0f}, {{10, 2, 20}, std::nullopt},
                        {{60, -8, 0}, std::nullopt}, {{400 + 240, 0, 15}, 0.06f}, {{400, 0, 30}, std::nullopt},
                        {{0, 0, 300}, std::nullopt}}) {
    const std::optional<float> got = WaterSurfaceOver(water, c.ground);
    ASSERT_EQ(got.has_value(), c.surface.has_value()) << c.ground.x << ", " << c.ground.z;
    if (got) {
      EXPECT_NEAR(*got, *c.surface, 1e-3f);
    }
  }
}

class EffectsInPlayTest : public PlayTest {};

// Level 0 from its start: the rotor up, forward for a while, hurt on the way.
TEST_F(EffectsInPlayTest, DustNearTheGroundSmokeAsItIsHurtAndTheNextRingGlows) {
  Open(640, 360);
  ASSERT_TRUE(rt().LoadSceneNow("Gameplay"));
  RunFor(15.2);
  auto* heli = HelicopterController::Instance.Get();
  ASSERT_NE(heli, nullptr);
  ParticleSystem* dust = Obj("/Effects/RotorWash/Dust")->GetComponent<ParticleSystem>();
  ParticleSystem* smoke = Obj("/Effects/RotorWash/Smoke")->GetComponent<ParticleSystem>();
  auto* glow = Obj("/Effects/RingGuide1")->GetComponent<NextRingGlow>();
  EXPECT_FALSE(dust->isPlaying()) << "the motor is off";
  EXPECT_EQ(glow->next(), Obj("/Levels/Level1/Checkpoints/Ring0"));
  EXPECT_EQ(Obj("/Effects/RingGuide2")->GetComponent<NextRingGlow>()->next(), nullptr) << "another level's rings are off";

  Hold(Key::Space, true);
  RunFor(0.8);
  EXPECT_LT(heli->DistanceToGround(), 16);
  EXPECT_TRUE(dust->isPlaying()) << "the rotor blows dust off the ground";
  const Vector3 under = heli->transform()->position() - heli->transform()->up() * heli->DistanceToGround();
  EXPECT_LT(Vector3::Distance(dust->transform()->position(), under), 1.0f) << "on the ground under it";
  EXPECT_FALSE(smoke->isPlaying()) << "unhurt";
  RunFor(6);
  Hold(Key::Space, false);
  EXPECT_GT(heli->DistanceToGround(), 16);
  EXPECT_FALSE(dust->isPlaying()) << "too high for dust";

  heli->Health = 50;
  RunFor(0.5);
  EXPECT_TRUE(smoke->isPlaying());
  const int some = smoke->burstCount;
  heli->Health = 10;
  RunFor(0.5);
  EXPECT_GT(smoke->burstCount, some) << "thicker as health drops";
  EXPECT_LT(Vector3::Distance(smoke->transform()->position(), heli->transform()->position()), 3);
}

// The committed route and fight of level 0, played twice by the game: once as it is, once with
// the effects switched off before their first frame. Apart from the effects' own objects and the
// rings' light, the two dumps are the same to the last number: the look leaves the run alone.
TEST(EffectsDumpTest, ARunWithTheEffectsIsTheRunWithoutThem) {
  TempDir dir;
  const std::string scripts = std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/scripts/";
  json route = json::parse(Slurp(scripts + "level0.json"));
  const double fight = json::parse(Slurp(scripts + "level0_onfoot.json")).back()["at"].get<double>();
  json off = route;
  off.insert(off.begin(), json{{"at", 0}, {"active", "/Effects"}, {"value", false}});
  std::ofstream(dir.path() / "on.json") << route.dump();
  std::ofstream(dir.path() / "off.json") << off.dump();
  auto run = [&](const std::string& script) {
    const std::string dump = (dir.path() / (script + ".dump.json")).string();
    const Outcome out = Rotorhawk(dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir",
                                               (dir.path() / ("data-" + script)).string(), "--script",
                                               (dir.path() / (script + ".json")).string(), "--script",
                                               scripts + "level0_onfoot.json", "--seconds",
                                               std::to_string(route.back()["at"].get<double>() + fight + 5), "--dump", dump});
    EXPECT_EQ(out.code, 0) << out.err;
    return ordered_json::parse(Slurp(dump));
  };
  const ordered_json with = run("on"), without = run("off");
  EXPECT_TRUE(ActiveInDump(json::parse(with.dump()), "/Canvas/CompletePanel")) << "the level was won";
  bool dusted = false;
  for (const ordered_json& o : with["objects"])
    if (o["path"] == "/Effects/RotorWash/Dust") dusted = o["position"] != ordered_json::array({0.0, 0.0, 0.0});
  EXPECT_TRUE(dusted) << "the effects did their work";
  const ordered_json a = WithoutLooks(with), b = WithoutLooks(without);
  ASSERT_EQ(a["objects"].size(), b["objects"].size());
  for (size_t i = 0; i < a["objects"].size(); ++i) ASSERT_EQ(a["objects"][i], b["objects"][i]) << a["objects"][i]["path"];
  EXPECT_EQ(a, b);
}
}  // namespace
