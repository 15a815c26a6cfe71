/*
 * Checks the behaviour of an enemy unit by moving a helicopter around it, advancing game time and
 * reading its fields and the rockets it spawned. The fixture parks the helicopter far out of
 * range, so a unit is idle until a test brings the helicopter closer. Tests write to the unit's
 * fields between frames, and the next frame acts on them. Rockets are counted by object name, and
 * tests that draw random numbers fix the seed first so that each run repeats.
 */
#include "combat/CombatFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/kits/NavMeshAgent.h"

namespace {
class EnemyTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    TimeTestAccess::JumpToWholeSecond();  // as deep into the game as a level normally is
    heli = Helicopter({0, 0, 500});
    // proto points at the script inside the template, so the flag set through it is carried by the
    // rockets spawned from the template.
    MissileScript* proto = nullptr;
    missile = Projectile<MissileScript>("EnemyRocket", &proto);
    proto->isEnemyMissile = true;
  }
  EnemyAI* Unit(Vector3 at = {}) {
    GameObject* o = Enemy("Unit", at);
    // Stays inactive until the references below are wired, so the script does not start up on a
    // half-built unit.
    o->SetActive(false);
    auto* ai = o->AddComponent<EnemyAI>();
    ai->EnemyMissile = missile;
    GameObject* launcher = GameObject::Create("Launcher", o->transform());
    launcher->transform()->SetLocalPosition({0, 2, 0});
    ai->MissileLauncher = launcher->transform();
    GameObject* muzzle = GameObject::Create("Muzzle", launcher->transform());
    // With the launcher's offset this puts the muzzle at (0, 2, 1) from an unturned unit.
    muzzle->transform()->SetLocalPosition({0, 0, 1});
    ai->Firing_Point = muzzle->transform();
    ai->SpritePointer = GameObject::Create("Pointer", o->transform());
    ai->MainCollider = o->AddComponent<BoxCollider>();
    o->SetActive(true);
    return ai;
  }
  HelicopterController* heli = nullptr;
  TemplateRef missile;
};

TEST_F(EnemyTest, AttacksOnlyWhileTheHelicopterIsStrictlyInsideTheRange) {
  EnemyAI* ai = Unit();
  heli->transform()->SetPosition({0, 0, 200});
  Frames(2);
  EXPECT_EQ(Count("EnemyRocket"), 0) << "exactly at Range is out of range";
  heli->transform()->SetPosition({0, 0, 199.99f});
  Frames(1);
  EXPECT_EQ(Count("EnemyRocket"), 1) << "game time is far beyond 0 + 5: the first missile leaves at once";
  EXPECT_FLOAT_EQ(ai->LastFiring_Time, static_cast<float>(Time::time()));
  // The two runs bracket the 5 s interval: nothing new 4.9 s after the first shot, one more rocket
  // by 5.1 s.
  RunFor(4.9);
  EXPECT_EQ(Count("EnemyRocket"), 1);
  RunFor(0.2);
  EXPECT_EQ(Count("EnemyRocket"), 2);

  // Without a helicopter it never attacks.
  GameObject::Destroy(heli->gameObject());
  // Longer than the firing interval, so a shot would have come due if the helicopter were still
  // there.
  RunFor(6);
  EXPECT_EQ(Count("EnemyRocket"), 2);
}

TEST_F(EnemyTest, MissilesAreAimedFiveAboveTheHelicopterWithinTheSpread) {
  heli->transform()->SetPosition({30, 10, 40});
  EnemyAI* ai = Unit();
  // At 10 there is no spread, so the direction can be compared exactly: from (0, 2, 1) to (30, 15,
  // 40) is (30, 13, 39) before normalizing.
  ai->Accuracy = 10;
  ai->Firing_Interval = 0;
  const Vector3 from = ai->Firing_Point->position();  // fired before the launcher turns
  Frames(1);
  GameObject* rocket = Find("EnemyRocket");
  ASSERT_NE(rocket, nullptr);
  const Vector3 aim = (Vector3{30, 15, 40} - from).Normalized();
  EXPECT_THAT(rocket->transform()->forward(), Near3(aim, 1e-5f));
  EXPECT_THAT(rocket->GetComponent<Rigidbody>()->velocity(), Near3(aim * 120, 1e-3f));

  // Accuracy 5: the flight line passes within the spread box around that point, and not
  // always through its centre.
  ai->Accuracy = 5;
  Random::Seed(7);
  float spread = 0;
  for (int i = 0; i < 40; ++i) {
    // Clears earlier rockets so that Find returns the one fired in this frame.
    for (GameObject* o : Scene::Current()->AllObjects())
      if (o->name == "EnemyRocket") GameObject::Destroy(o);
    const Vector3 muzzle = ai->Firing_Point->position();
    Frames(1);
    GameObject* r = Find("EnemyRocket");
    ASSERT_NE(r, nullptr);
    // Forward has unit length, so the cross product's magnitude is the distance from the aim point
    // to the flight line.
    const float miss = Vector3::Cross(r->transform()->forward(), Vector3{30, 15, 40} - muzzle).Magnitude();
    // The farthest a box of half-side 5 reaches from its centre is its corner, 5 * sqrt(3), about
    // 8.66.
    EXPECT_LE(miss, 5.0f * std::sqrt(3.0f) + 1e-3f);
    spread = std::max(spread, miss);
  }
  EXPECT_GT(spread, 1.0f);
}

TEST_F(EnemyTest, TheLauncherTurnsTowardTheHelicopterBySlerpOfTheFrameTime) {
  // Level with the launcher at height 2, so the full turn is a pure yaw of 90 degrees and a 0.25 s
  // frame covers 0.25 * 90 = 22.5.
  heli->transform()->SetPosition({100, 2, 0});
  EnemyAI* ai = Unit();
  ai->Firing_Interval = 1e9f;
  Frames(1, 0.25);
  // A quarter of a quarter turn.
  EXPECT_NEAR(ai->MissileLauncher->eulerAngles().y, 22.5f, 0.1f);
}

TEST_F(EnemyTest, HealthRunsDownAndTheUnitBurstsApartOnce) {
  RadarSystem* radar = GameObject::Create("Radar")->AddComponent<RadarSystem>();
  EnemyAI* ai = Unit();
  ai->Health = 30;
  GameObject* part = GameObject::Create("Wheel", ai->transform());
  auto* partCollider = part->AddComponent<BoxCollider>();
  // The part starts with its collider off and its body kinematic and weightless; the burst has to
  // reverse all three.
  partCollider->SetEnabled(false);
  ai->colliders.push_back(partCollider);
  auto* body = part->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  radar->AddTarget(ai->gameObject(), RadarTargetType::Enemy);
  ASSERT_EQ(radar->TargetList.size(), 1u);
  Frames(1);

  ai->GetDamage(25);
  EXPECT_EQ(ai->Health, 5);
  EXPECT_FALSE(ai->isExploded);
  ai->GetDamage(25);
  EXPECT_EQ(ai->Health, -20);
  EXPECT_TRUE(ai->isExploded);
  EXPECT_FALSE(ai->SpritePointer->activeSelf());
  EXPECT_TRUE(ai->MainCollider->isTrigger());
  EXPECT_TRUE(partCollider->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(radar->TargetList.empty());
  // The blast shows up in the body's velocity only after a physics step.
  Steps(1);
  EXPECT_GT(body->velocity().y, 0) << "flung up by its own blast";

  // A wreck still loses health, which is not clamped at zero, but it does not burst again.
  ai->GetDamage(25);
  EXPECT_EQ(ai->Health, -45);
  EXPECT_TRUE(ai->isExploded);

  // Still a target for its last seconds; parts go at 5 s, the unit at 6 s.
  Ref<GameObject> unit = ai->gameObject();
  Ref<GameObject> wheel = part;
  // Counted from the burst, the checks fall at about 4.92, 5.12 and 6.12 s, on either side of both
  // removal times.
  RunFor(4.9);
  EXPECT_TRUE(wheel);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  RunFor(0.2);
  EXPECT_FALSE(wheel);
  EXPECT_TRUE(unit);
  RunFor(1);
  EXPECT_FALSE(unit);
}

TEST_F(EnemyTest, AboutHalfOfTheDecisionsOfAnIdlePatrollingUnitStartALeg) {
  EnemyAI* ai = Unit();
  ai->isPatrolling = true;
  ai->DecisionPeriod = 0;  // one decision per frame
  for (const char* name : {"P0", "P1", "P2"}) {
    GameObject* p = GameObject::Create(name);
    ai->PatrollingPoints.push_back(p->transform());
  }
  Random::Seed(42);
  int legs = 0, perPoint[3] = {};
  const int decisions = 2000;
  for (int i = 0; i < decisions; ++i) {
    Frames(1);
    if (!ai->target) continue;
    ++legs;
    for (int k = 0; k < 3; ++k) perPoint[k] += ai->target.Get() == ai->PatrollingPoints[static_cast<size_t>(k)].Get();
    ai->target = nullptr;  // back to idle for the next decision
  }
  // Allows 900 to 1100 legs out of 2000, over four standard deviations (about 22 each) from an
  // even coin.
  EXPECT_NEAR(legs, decisions / 2, decisions / 20);
  for (int n : perPoint) EXPECT_NEAR(n, legs / 3, legs / 10);
  // Hundreds of legs start without an agent, yet the warning is logged once.
  EXPECT_EQ(Log::Count("no NavMeshAgent"), 1);

  // An empty list keeps it idle; not patrolling, it never decides to walk.
  ai->PatrollingPoints.clear();
  Frames(50);
  EXPECT_FALSE(ai->target);
  // The decision time moves on even when no leg can start.
  EXPECT_FLOAT_EQ(ai->LastTimeDecision, static_cast<float>(Time::time()));
}

TEST_F(EnemyTest, APatrolLegEndsOnlyOnceTheHelicopterIsOutOfRange) {
  GameObject* ground = GameObject::Create("Ground");
  // Half the box's height below zero, so its top face lies at y = 0, where the unit and the patrol
  // point stand.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
  EnemyAI* ai = Unit();
  ai->isPatrolling = true;
  auto* agent = ai->gameObject()->AddComponent<NavMeshAgent>();
  agent->speed = 10;
  agent->stoppingDistance = 1;
  GameObject* point = GameObject::Create("P");
  point->transform()->SetPosition({20, 0, 0});
  ai->PatrollingPoints.push_back(point->transform());
  Random::Seed(1);
  // Only about half of the decisions start a leg, so this retries, with a limit that keeps a
  // failure from looping forever.
  for (int i = 0; i < 200 && !ai->target; ++i) {
    ai->LastTimeDecision = -1e9f;  // a decision every frame until one starts the leg
    Frames(1);
  }
  ASSERT_TRUE(ai->target);
  // The agent was added after the unit became active, so the unit must have looked it up later
  // than that.
  EXPECT_EQ(ai->agent.Get(), agent);

  heli->transform()->SetPosition({0, 0, 50});  // in range
  ai->Firing_Interval = 1e9f;
  // The 20 units to the point take about 2 s at speed 10, so 3 s leaves room to arrive.
  RunFor(3);
  EXPECT_LE(Vector3::Distance(ai->transform()->position(), point->transform()->position()), 1.0f)
      << "the agent walked on";
  EXPECT_TRUE(ai->target) << "arrival is not noticed while attacking";
  EXPECT_FALSE(agent->isStopped);

  heli->transform()->SetPosition({0, 0, 500});
  Frames(1);
  EXPECT_FALSE(ai->target);
  EXPECT_TRUE(agent->isStopped);
}
TEST_F(EnemyTest, TheTimeBetweenShotsFollowsTheDifficulty) {
  const std::pair<DifficultyLevel, double> cases[] = {
      {DifficultyLevel::Easy, 7.5}, {DifficultyLevel::Normal, 5}, {DifficultyLevel::Hard, 3.75}};
  int fired = 0;
  EnemyAI* ai = Unit();
  heli->transform()->SetPosition({0, 0, 100});
  for (const auto& [level, interval] : cases) {
    SettingsValues v;
    v.gameplay.difficulty = level;
    PlayerSettings::Set(v);
    RunFor(8);  // past any interval: the next shot is due at once
    fired = Count("EnemyRocket");
    const double from = ai->LastFiring_Time;
    // Stops 0.1 s short of the next shot. On Easy, if the last shot was 0.5 s ago, this runs 7.5 -
    // 0.5 - 0.1 = 6.9 s.
    RunFor(interval - (Time::time() - from) - 0.1);
    EXPECT_EQ(Count("EnemyRocket"), fired) << static_cast<int>(level);
    RunFor(0.2);
    EXPECT_EQ(Count("EnemyRocket"), fired + 1) << static_cast<int>(level);
  }
  // Settings are static and outlive the test, so they are reopened here to keep the last
  // difficulty from carrying over.
  PlayerSettings::Open({});
}

}  // namespace
