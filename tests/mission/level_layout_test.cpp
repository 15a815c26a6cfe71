// The five missions as the real gameplay scene lays them out: each ring chain runs from its
// first ring to the finish, every ring and every straight leg between rings is free of
// scenery, the routes climb, dive and turn, the first ring is in sight from the start, and
// every enemy unit and patrol point stands on the ground; the intro flies the route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/EnemyAI.h"
#include "combat/GunController.h"
#include "frontend/AutoTypeText.h"
#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelection.h"
#include "mission/Cp.h"
#include "mission/Finsh_cp.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/kits/CutsceneCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
constexpr uint32_t kNotHelicopters = ~(1u << 8);  // the helicopter waiting on its start marker

class LevelLayoutTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    LevelSelection::LevelNo = GetParam();
    VehicleSelection::_index = 0;
    ASSERT_TRUE(platform.runtime().LoadSceneNow("Gameplay"));
    platform.runtime().Frame(1.0 / 60);  // the level starts: its group comes on
  }
  void TearDown() override {
    LevelSelection::LevelNo = 0;
    Log::SetEcho(true);
  }
  GameObject* Obj(const std::string& path) { return platform.runtime().scene().FindByPath(path); }
  std::string Level() const { return "Level" + std::to_string(GetParam() + 1); }

  // The first solid collider within `radius` of any point of the segment, or nullptr.
  static Collider* Blocked(Vector3 a, Vector3 b, float radius) {
    const int steps = static_cast<int>(Vector3::Distance(a, b) / radius) + 1;
    for (int i = 0; i <= steps; ++i) {
      const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
      for (Collider* c : Physics::OverlapSphere(p, radius, kNotHelicopters, QueryTriggers::Ignore)) return c;
    }
    return nullptr;
  }
  // Stands on the ground: straight below its collider's lowest point lies ground.
  static void ExpectOnGround(const GameObject& o, float halfHeight) {
    const Vector3 p = o.transform()->position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p, Vector3::Down(), hit, 50, kNotHelicopters, QueryTriggers::Ignore)) << o.name;
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Ground") << o.name << " stands on " << hit.collider->gameObject()->name;
    EXPECT_NEAR(hit.distance, halfHeight, 0.3f) << o.name << " floats or sinks";
  }

  TempDir data;
  Platform platform{[this] {
    PlatformConfig c;
    c.dataDir = data.path().string();
    return c;
  }()};
};

float Heading(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f; }
float Turn(float a, float b) {
  float d = std::fmod(std::fabs(b - a), 360.0f);
  return d > 180 ? 360 - d : d;
}

TEST_P(LevelLayoutTest, TheRingChainRunsFromTheFirstRingToTheFinishThroughFreeAir) {
  const std::string chain = "/Levels/" + Level() + "/Checkpoints";
  GameObject* finish = Obj(chain + "/Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_NE(finish->GetComponent<Finsh_cp>(), nullptr);
  EXPECT_FALSE(finish->activeSelf()) << "the last ring switches it on";

  // Ring0 -> Ring1 -> ... -> Finish, only the first one on.
  std::vector<GameObject*> rings;
  for (GameObject* r = Obj(chain + "/Ring0"); r && r != finish;) {
    ASSERT_LE(rings.size(), 15u) << "the chain loops";
    rings.push_back(r);
    const Cp* cp = r->GetComponent<Cp>();
    ASSERT_NE(cp, nullptr) << r->name;
    EXPECT_EQ(r->activeSelf(), rings.size() == 1) << r->name;
    GameObject* next = cp->Next_Cp.Get();
    ASSERT_NE(next, nullptr) << r->name << " leads nowhere";
    if (next != finish) {
      EXPECT_EQ(next->name, "Ring" + std::to_string(rings.size())) << "in order";
    }
    r = next;
  }
  EXPECT_GE(rings.size(), 8u);
  EXPECT_LE(rings.size(), 15u);
  EXPECT_EQ(rings.size() + 1, Obj(chain)->transform()->children().size()) << "every ring is on the chain";

  // Each ring's opening is free, and so is the straight leg to it from the one before: the
  // helicopter (half a hull wide) can fly ring to ring without touching anything.
  std::vector<Vector3> points = {Obj("/Markers/Start" + std::to_string(GetParam() + 1))->transform()->position() +
                                 Vector3(0, 10, 0)};
  for (GameObject* r : rings) points.push_back(r->transform()->position());
  points.push_back(finish->transform()->position());
  for (size_t i = 1; i < points.size(); ++i) {
    const std::string to = i < points.size() - 1 ? rings[i - 1]->name : "Finish";
    EXPECT_TRUE(Physics::OverlapSphere(points[i], 4, kNotHelicopters, QueryTriggers::Ignore).empty())
        << to << " is inside scenery";
    if (Collider* c = Blocked(points[i - 1], points[i], 1.5f))
      ADD_FAILURE() << "the leg to " << to << " runs into " << c->gameObject()->name;
  }

  // The route asks for flying: a climb and a dive of 30 or more, two turns of 90 or more.
  float climb = 0, dive = 0;
  int sharp = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    climb = std::max(climb, points[i].y - points[i - 1].y);
    dive = std::max(dive, points[i - 1].y - points[i].y);
    if (i + 1 < points.size() &&
        Turn(Heading(points[i - 1], points[i]), Heading(points[i], points[i + 1])) >= 90)
      ++sharp;
  }
  EXPECT_GE(climb, 30);
  EXPECT_GE(dive, 30);
  EXPECT_GE(sharp, 2);

  // The first ring is ahead of the helicopter on its pad, in plain sight.
  const Transform* start = Obj("/Markers/Start" + std::to_string(GetParam() + 1))->transform();
  const Vector3 eye = start->position() + Vector3(0, 6, 0);
  EXPECT_LT(Turn(start->eulerAngles().y, Heading(eye, points[1])), 30) << "ahead";
  RaycastHit hit;
  const Vector3 look = points[1] - eye;
  EXPECT_FALSE(Physics::Raycast(eye, look, hit, look.Magnitude(), kNotHelicopters, QueryTriggers::Ignore))
      << "hidden behind " << hit.collider->gameObject()->name;
}

TEST_P(LevelLayoutTest, EveryEnemyUnitAndPatrolPointStandsOnTheGround) {
  GameObject* combat = Obj("/Hele/Combat/" + Level());
  ASSERT_NE(combat, nullptr);
  int units = 0, patrolling = 0;
  for (Transform* t : combat->transform()->children()) {
    GameObject& o = *t->gameObject();
    const EnemyAI* unit = o.GetComponent<EnemyAI>();
    if (!unit) continue;
    ++units;
    const float half = o.GetComponent<BoxCollider>()->size().y / 2 * t->localScale().y;
    ExpectOnGround(o, half);
    if (!unit->isPatrolling) continue;
    ++patrolling;
    EXPECT_FALSE(unit->PatrollingPoints.empty()) << o.name;
    for (const Ref<Transform>& p : unit->PatrollingPoints) {
      ASSERT_TRUE(p) << o.name;
      ExpectOnGround(*p->gameObject(), half);
    }
  }
  EXPECT_GE(units, 2);
  EXPECT_GE(patrolling, 1) << "someone patrols";
}

// The intro flies from the helicopter on its pad over the route to the finish within the intro's
// time, with typed captions; the closing cutscenes look at the finish or the landing.
TEST_P(LevelLayoutTest, TheIntroFliesTheRouteToTheFinishWithCaptionsAndTheClosingShowsTheEnd) {
  struct Shots {
    const char* intro;
    double seconds;
    const char* closing;  // nullptr: the on-foot fight ends the level
    const char* lookAt;
  };
  static const Shots shots[] = {{"Cut0", 15, nullptr, nullptr},
                                {"Cut1", 22, "Cut2", "/Levels/Level2/Checkpoints/Finish"},
                                {"Cut3", 22, nullptr, nullptr},
                                {"Cut4", 15.22, "Cut5", "/Markers/Landing4"},
                                {"Cut6", 6.42, "Cut7", "/Markers/Landing5"}};
  const Shots& s = shots[GetParam()];
  const auto flat = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
  GameObject* intro = Obj(std::string("/Cutscenes/") + s.intro + "/Camera");
  ASSERT_NE(intro, nullptr);
  const CutsceneCamera* cam = intro->GetComponent<CutsceneCamera>();
  ASSERT_NE(cam, nullptr);
  ASSERT_GE(cam->keys.size(), 4u);
  const Vector3 start = Obj("/Markers/Start" + std::to_string(GetParam() + 1))->transform()->position();
  const Vector3 finish = Obj("/Levels/" + Level() + "/Checkpoints/Finish")->transform()->position();
  EXPECT_LT(flat(cam->keys.front().position, start), 40) << "opens on the helicopter";
  EXPECT_LT(flat(cam->keys.front().lookAt, start), 5);
  EXPECT_LT(flat(cam->keys.back().lookAt, finish), 10) << "ends on the finish";
  EXPECT_LE(cam->keys.back().time, s.seconds);
  float furthest = 0;
  for (const CutsceneKey& k : cam->keys) furthest = std::max(furthest, flat(k.position, start));
  EXPECT_GT(furthest, 150) << "it travels the route";
  ASSERT_GE(cam->cues.size(), 2u);
  for (const CutsceneCue& cue : cam->cues) {
    ASSERT_TRUE(cue.target);
    EXPECT_NE(cue.target->GetComponent<AutoTypeText>(), nullptr) << cue.target->name;
    EXPECT_LE(cue.time, s.seconds);
  }
  if (!s.closing) return;
  const CutsceneCamera* end = Obj(std::string("/Cutscenes/") + s.closing + "/Camera")->GetComponent<CutsceneCamera>();
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(end->keys.empty());
  EXPECT_LT(flat(end->keys.back().lookAt, Obj(s.lookAt)->transform()->position()), 5);
}

// A cache is boxed in by crates: nothing gets at its prize until a missile into the crates
// knocks them loose; ten seconds later they are gone and the prize lies open.
TEST_P(LevelLayoutTest, AMissileIntoACachesCratesOpensIt) {
  Obj("/Hele")->SetActive(true);
  platform.runtime().Frame(1.0 / 60);
  GameObject* cache = nullptr;
  for (Transform* t : Obj("/Hele/Combat/" + Level())->transform()->children())
    if (t->gameObject()->name.find("Cache") != std::string::npos) cache = t->gameObject();
  if (GetParam() < 2) {
    EXPECT_EQ(cache, nullptr) << "the first missions keep it simple";
    return;
  }
  ASSERT_NE(cache, nullptr);
  const Vector3 prize = cache->transform()->Find("Prize")->position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(prize + Vector3(0, 0, -12), Vector3::Forward(), hit, 12, kNotHelicopters,
                               QueryTriggers::Ignore))
      << "walled in";
  EXPECT_EQ(hit.collider->gameObject()->tag(), "Collapsable");
  const GunController* gun = Obj("/Helicopters/Helicopter0")->GetComponent<GunController>();
  GameObject* missile = gun->Bullet_Missile.tmpl->Instantiate(prize + Vector3(0, 0, -20), Quaternion::Identity());
  missile->GetComponent<Rigidbody>()->SetVelocity({0, 0, 60});
  for (int i = 0; i < 60 * 12; ++i) platform.runtime().Frame(1.0 / 60);
  for (Collider* c : Physics::OverlapSphere(prize, 4, kNotHelicopters, QueryTriggers::Ignore))
    EXPECT_EQ(c->gameObject()->tag(), "Ground") << c->gameObject()->name << " still boxes the prize in";
  EXPECT_NE(cache->transform()->Find("Prize"), nullptr) << "the prize waits to be flown through";
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelLayoutTest, ::testing::Range(0, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
}  // namespace
