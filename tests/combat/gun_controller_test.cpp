#include <cmath>

#include "combat/CombatFixture.h"
#include "platform/data/PlayerSettings.h"

namespace {
class GunTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Canvas();
    heli = Helicopter();
    gun = Gun(heli);
    camera = MainCamera({0, 0, -20});
    Frames(1);  // every Start
  }
  void Hold(int weapon) { GameCanvas::Instance->isFiringUpdate = weapon; }

  // A point that the camera sees exactly on the right border of its view (viewport x == 1).
  Vector3 OnRightBorder(float depth) {
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 p = camera->transform()->position() + Vector3{depth * tanHalf * camera->aspect(), 0, depth};
    for (int i = 0; i < 200; ++i) {
      const float x = camera->WorldToViewportPoint(p).x;
      if (x == 1.0f) return p;
      p.x = std::nextafter(p.x, x < 1 ? INFINITY : -INFINITY);
    }
    ADD_FAILURE() << "no point found exactly on the border";
    return p;
  }

  HelicopterController* heli = nullptr;
  GunController* gun = nullptr;
  Camera* camera = nullptr;
};

TEST_F(GunTest, TargetingTakesTheNearestEnemyOnScreenAndNeverOneOnTheBorderOrBehindTheCamera) {
  GameObject* far = Enemy("Far", {0, 0, 60});
  GameObject* border = Enemy("Border", OnRightBorder(25));
  GameObject* behind = Enemy("Behind", {0, 0, -25});  // 5 behind the camera, nearer than Far
  Frames(1);
  EXPECT_EQ(gun->nearestTarget.Get(), far);
  EXPECT_EQ(gun->targets.size(), 3u);
  EXPECT_EQ(gun->mainCamera.Get(), camera);

  // Nudged just inside the view, the border candidate is the nearest that counts.
  border->transform()->SetPosition(border->transform()->position() - Vector3{0.01f, 0, 0});
  Frames(1);
  EXPECT_EQ(gun->nearestTarget.Get(), border);

  // Gone before the next search: skipped; none left on screen: no target.
  GameObject::Destroy(border);
  GameObject::Destroy(far);
  Frames(1);
  EXPECT_EQ(gun->nearestTarget.Get(), nullptr);
  EXPECT_TRUE(behind->IsAlive());
}

TEST_F(GunTest, EqualDistancesKeepTheOrderOfTheTagSearch) {
  GameObject* right = Enemy("Right", {3, 0, 10});
  GameObject* left = Enemy("Left", {-3, 0, 10});
  Frames(1);
  ASSERT_EQ(gun->targets.size(), 2u);
  GameObject* first = gun->targets[0].Get();
  EXPECT_EQ(gun->nearestTarget.Get(), first);
  EXPECT_TRUE(first == right || first == left);
  // Only a strictly nearer one replaces it.
  GameObject* second = gun->targets[1].Get();
  second->transform()->SetPosition(second->transform()->position() - Vector3{0, 0, 0.001f});
  Frames(1);
  EXPECT_EQ(gun->nearestTarget.Get(), second);
}

TEST_F(GunTest, TheForwardConeAdmitsEverythingByDefaultAndOnlyTheFrontHalfAt90) {
  // Helicopter at the origin looking along +z; the camera 20 behind it sees both.
  GameObject* aside = Enemy("Aside", {5, 0, -0.9f});  // about 100 degrees off the nose
  Frames(1);
  EXPECT_EQ(gun->forwardAngle, 200);
  EXPECT_EQ(gun->nearestTarget.Get(), aside);

  struct Case {
    Vector3 at;
    float cone;
    bool chosen;
  };
  const Case cases[] = {
      {{5, 0, -0.9f}, 90, false}, {{5, 0, 0.9f}, 90, true}, {{0, 0, -5}, 90, false},
      {{0, 0, -5}, 180, true},    {{0, 0, 0}, 0, true},  // at the helicopter's own place: in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " cone " << c.cone);
    aside->transform()->SetPosition(c.at);
    gun->forwardAngle = c.cone;
    Frames(1);
    EXPECT_EQ(gun->nearestTarget.Get() == aside, c.chosen);
  }
}

TEST_F(GunTest, WithoutAMainCameraTheSearchIsSkippedAndTheChoiceKept) {
  GameObject* e = Enemy("E", {0, 0, 30});
  Frames(1);
  ASSERT_EQ(gun->nearestTarget.Get(), e);
  camera->gameObject()->SetActive(false);
  e->transform()->SetPosition({0, 0, -60});  // would no longer count
  Enemy("Other", {0, 0, 10});
  Frames(1);
  EXPECT_EQ(gun->nearestTarget.Get(), e);
  EXPECT_EQ(gun->targets.size(), 1u);
  EXPECT_EQ(gun->mainCamera.Get(), camera);
}

TEST_F(GunTest, TheFirstFrameWritesBothCounts) {
  EXPECT_EQ(roundsText().text, "240");
  EXPECT_EQ(missilesText().text, "20");
  EXPECT_EQ(roundsText().color, Color::White());
}

TEST_F(GunTest, TheMachineGunFiresOnlyAfterMoreThanItsIntervalAndWhileRoundsLast) {
  const double t = TimeTestAccess::JumpToWholeSecond();
  gun->Machinegun_Firing_Interval = 0.5f;
  gun->LastTime_Machinegun_Fire = static_cast<float>(t - 0.5);
  gun->Fire_MachineGun();  // exactly last + interval: not yet
  EXPECT_EQ(gun->Ammo_Machinegun, 240);
  EXPECT_EQ(Count("Bullet"), 0);
  EXPECT_EQ(audio.voicesInUse(), 0);

  gun->LastTime_Machinegun_Fire = static_cast<float>(t - 0.75);
  gun->Ammo_Machinegun = 1;
  gun->Fire_MachineGun();
  EXPECT_EQ(gun->Ammo_Machinegun, 0);
  EXPECT_EQ(gun->LastTime_Machinegun_Fire, static_cast<float>(t));
  EXPECT_EQ(roundsText().text, "0");
  EXPECT_EQ(roundsText().color, Color::Red());
  EXPECT_EQ(audio.voicesInUse(), 1);
  ASSERT_EQ(Count("Bullet"), 1);
  GameObject* bullet = Find("Bullet");
  EXPECT_THAT(bullet->transform()->position(), Near3(Vector3(0, 0, 2), 1e-5f));
  EXPECT_THAT(bullet->GetComponent<Rigidbody>()->velocity(), Near3(Vector3(0, 0, 100), 1e-3f));

  // Empty: holding the button does nothing at all.
  roundsText().text = "unchanged";
  Hold(1);
  Steps(100);
  EXPECT_EQ(gun->Ammo_Machinegun, 0);
  EXPECT_EQ(roundsText().text, "unchanged");
  EXPECT_EQ(Count("Bullet"), 1);

  // A refill of 50 turns the count green and firing resumes.
  gun->Add_Ammo_MachineGun(50, Clip());
  EXPECT_EQ(roundsText().text, "50");
  EXPECT_EQ(roundsText().color, Color::Green());
  Steps(20);  // 0.4 s: one shot
  EXPECT_EQ(gun->Ammo_Machinegun, 49);
}

TEST_F(GunTest, IntervalZeroFiresOncePerPhysicsStepEvenInOneFrame) {
  gun->Machinegun_Firing_Interval = 0;
  Hold(1);
  Frames(1, 0.06);  // three physics steps
  EXPECT_EQ(gun->Ammo_Machinegun, 237);
  Hold(0);
  Steps(5);
  EXPECT_EQ(gun->Ammo_Machinegun, 237);
}

TEST_F(GunTest, MissilesWithoutATargetLeaveFromPoints1And0InTurnWithImpulseAndFlash) {
  gun->Missile_Firing_Interval = 0;
  const Vector3 points[] = {{2, 0, 1}, {-2, 0, 1}, {2, 0, 1}, {-2, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Steps(1);  // a physics step apart
    gun->Fire_Missile();
    ASSERT_TRUE(gun->missile);
    EXPECT_THAT(gun->missile->transform()->position(), Near3(points[i], 1e-5f));
    EXPECT_THAT(gun->missile->GetComponent<Rigidbody>()->velocity(), Near3(Vector3(0, 0, 90), 1e-3f));
    const size_t p = static_cast<size_t>(i % 2 == 0 ? 1 : 0);
    EXPECT_TRUE(gun->Particle_Missile_Firing_Explosion[p]->isPlaying());
    EXPECT_EQ(gun->Missile_Firing_Point_Index, i + 1);
    gun->Particle_Missile_Firing_Explosion[p]->Stop();
  }
  EXPECT_EQ(gun->Ammo_Missile, 16);
  EXPECT_EQ(missilesText().text, "16");
}

TEST_F(GunTest, HomingMissilesFlyAt100PerSecondAndStopSteeringAtTheTargetOrWhenItIsGone) {
  GameObject* e = Enemy("E", {0, 0, 30});
  Frames(1);
  ASSERT_EQ(gun->nearestTarget.Get(), e);
  Hold(-1);
  Steps(1);
  Hold(0);
  GameObject* m = gun->missile.Get();
  ASSERT_NE(m, nullptr);
  // Placed directly: no impulse, no flash; the first step ran at once, in the physics step.
  EXPECT_THAT(m->GetComponent<Rigidbody>()->velocity(), Near3(Vector3(), 1e-6f));
  EXPECT_FALSE(gun->Particle_Missile_Firing_Explosion[1]->isPlaying());
  const Vector3 start{2, 0, 1};
  const Vector3 dir = (e->transform()->position() - start).Normalized();
  EXPECT_THAT(m->transform()->position(), Near3(start + dir * 2.0f, 1e-4f));
  EXPECT_THAT(m->transform()->forward(), Near3(dir, 1e-4f));

  const Vector3 before = m->transform()->position();
  Frames(1, 0.01);  // no physics step: only the homing moves it
  EXPECT_NEAR(Vector3::Distance(before, m->transform()->position()), 1.0f, 1e-4f);

  // It closes in and ends within 0.3 of the target.
  for (int i = 0; i < 400; ++i) Frames(1, 0.002);
  EXPECT_LE(Vector3::Distance(m->transform()->position(), e->transform()->position()), 0.3f);
  const Vector3 rest = m->transform()->position();
  Frames(3, 0.002);
  EXPECT_EQ(m->transform()->position(), rest) << "the sequence has ended";

  // A second missile whose target is destroyed in flight is left to physics.
  gun->Fire_Missile();
  GameObject* m2 = gun->missile.Get();
  GameObject::Destroy(e);
  const Vector3 at = m2->transform()->position();
  Frames(2, 0.01);
  EXPECT_EQ(m2->transform()->position(), at);
}

TEST_F(GunTest, ADestroyedSelectionFiresStraight) {
  GameObject* e = Enemy("E", {0, 0, 30});
  Frames(1);
  ASSERT_EQ(gun->nearestTarget.Get(), e);
  GameObject::Destroy(e);
  gun->Fire_Missile();
  EXPECT_THAT(gun->missile->GetComponent<Rigidbody>()->velocity(), Near3(Vector3(0, 0, 90), 1e-3f));
}

TEST_F(GunTest, FewerThanTwoLaunchPointsOrFlashesAreLoggedOnceAndSkipped) {
  gun->Missile_Firing_Interval = 0;
  gun->FiringPoints_Missiles.resize(1);
  gun->Particle_Missile_Firing_Explosion.resize(1);
  // Shot 1 wants point 1 (missing): counted, nothing spawned. Shot 2 uses point 0 and flash 0.
  gun->Fire_Missile();
  EXPECT_EQ(gun->Ammo_Missile, 19);
  EXPECT_FALSE(gun->missile);
  Steps(1);
  gun->Fire_Missile();
  EXPECT_TRUE(gun->missile);
  EXPECT_TRUE(gun->Particle_Missile_Firing_Explosion[0]->isPlaying());
  gun->Particle_Missile_Firing_Explosion.clear();
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    gun->Fire_Missile();
  }
  EXPECT_EQ(gun->Ammo_Missile, 14);
  EXPECT_EQ(Log::Count("launch point 1"), 1);
  EXPECT_EQ(Log::Count("no launch flash"), 1);
}

TEST_F(GunTest, RefillsHaveNoCeilingButNeverOverflow) {
  gun->Add_Ammo_Missile(0, Clip());
  EXPECT_EQ(gun->Ammo_Missile, 20);
  EXPECT_EQ(missilesText().color, Color::Green());
  gun->Add_Ammo_Missile(2147483647, Clip());
  EXPECT_EQ(gun->Ammo_Missile, 2147483647);
  EXPECT_EQ(missilesText().text, "2147483647");
}
TEST_F(GunTest, AimAssistPicksFromTheMiddleOfTheViewAndFullIsTheWholeView) {
  // Near the right edge of the view (viewport x about 0.9) and nearer than the one in the middle.
  GameObject* edge = Enemy("Edge", {0, 0, 5});
  const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  edge->transform()->SetPosition({25 * tanHalf * camera->aspect() * 0.8f, 0, 5});
  GameObject* middle = Enemy("Middle", {0, 0, 30});
  const std::pair<float, GameObject*> cases[] = {{1, edge}, {0.75f, middle}, {0.5f, middle}, {0, nullptr}};
  for (const auto& [strength, chosen] : cases) {
    SettingsValues v;
    v.assists.aimAssist = strength;
    PlayerSettings::Set(v);
    Frames(1);
    EXPECT_EQ(gun->nearestTarget.Get(), chosen) << strength;
  }
  // Off: a missile flies straight from its launch point with the flash.
  gun->Fire_Missile();
  EXPECT_TRUE(gun->Particle_Missile_Firing_Explosion[1]->isPlaying());
  EXPECT_THAT(gun->missile->GetComponent<Rigidbody>()->velocity(), Near3(Vector3(0, 0, 90), 1e-3f));
  PlayerSettings::Open({});
}

}  // namespace
