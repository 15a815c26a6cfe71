// The rest of the third-person character kit: the camera, the rifle, the enemy's mind and the
// HUD markers, on small scenes made in code.
#include <limits>

#include "platform/core/Screen.h"
#include "platform/kits/CharacterKitFixture.h"
#include "platform/kits/EnemyCharacterAI.h"
#include "platform/kits/HudMarker.h"
#include "platform/kits/HudMarkerDisplay.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/PlayerCharacterControl.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// ---- camera ----

TEST_F(CharacterKitTest, TheCameraStaysBehindTheShoulderAndAWallPullsItIn) {
  Ground();
  GameObject* hero = Body("Hero", {0, 0, 0});
  GameObject* eye = GameObject::Create("Eye");
  eye->AddComponent<Camera>();
  auto* cam = eye->AddComponent<ThirdPersonCamera>();
  cam->target = hero->transform();
  // Look scales by the sensitivity and a positive y lowers the pitch, so passing pitch /
  // sensitivity cancels it exactly.
  cam->Look(0, cam->pitch() / cam->sensitivity);  // level
  Frames(2);
  EXPECT_NEAR(cam->currentDistance(), 4.5f, 1e-3f);
  // With the character at the origin the camera's position is the shoulder offset itself: 0.7 to
  // the right, 1.6 up and 4.5 back.
  EXPECT_THAT(eye->transform()->position(), Near3(Vector3(0.7f, 1.6f, -4.5f), 0.05f));

  // A wall 2 behind the character: the camera stays in front of it.
  Block("Wall", {0, 2, -2.5f}, {10, 4, 1});
  Frames(2);
  // The wall is 1 thick around z = -2.5, so its near face is at -2. The camera must stop more than
  // 0.25 short of it, below a distance of 1.75.
  EXPECT_LT(cam->currentDistance(), 2.0f - 0.25f);
  EXPECT_GT(eye->transform()->position().z, -2.0f);

  // Looking turns it; a look that is not a number does nothing; pitch stays within its limits.
  cam->Look(45 / cam->sensitivity, 0);
  EXPECT_NEAR(cam->yaw(), 45, 1e-3f);
  // Either value would spoil the angles for good if it were added once, so the yaw must still read
  // 45.
  cam->Look(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(cam->yaw(), 45, 1e-3f);
  // A large look the other way would tilt far past the limit, and the pitch must stop at exactly
  // maxPitch.
  cam->Look(0, -1000);
  EXPECT_EQ(cam->pitch(), cam->maxPitch);

  // Aiming brings it in and narrows the view.
  cam->Look(-45 / cam->sensitivity, 1000);
  cam->SetAiming(true);
  Block("Wall", {0, 2, -2.5f}, {10, 4, 1})->transform()->SetPosition({0, 2, -40});
  // The change of view is given half a second to take effect before it is measured.
  RunFor(0.5);
  EXPECT_LT(eye->GetComponent<Camera>()->fieldOfView, 40.0f);
}

TEST_F(CharacterKitTest, PulledInCloseTheCameraLeavesOutTheCharactersOwnBody) {
  Ground();
  GameObject* hero = Body("Hero", {0, 0, 0});
  GameObject* eye = GameObject::Create("Eye");
  Camera* lens = eye->AddComponent<Camera>();
  // Bit 9 is cleared to stand for a layer the scene hides on its own account. The camera kit may
  // change only the bit of ownLayer.
  lens->cullingMask = ~(1 << 9);  // a layer the scene leaves out stays out
  auto* cam = eye->AddComponent<ThirdPersonCamera>();
  cam->target = hero->transform();
  cam->ownLayer = 10;
  cam->Look(0, cam->pitch() / cam->sensitivity);
  Frames(2);
  EXPECT_TRUE(lens->Draws(10)) << "well behind the shoulder the body is seen";
  // This wall reaches from z = -1.1 to -0.5, which leaves the camera less than half a unit behind
  // the body.
  GameObject* wall = Block("Wall", {0, 2, -0.8f}, {10, 4, 0.6f});  // right behind the back
  Frames(2);
  EXPECT_FALSE(lens->Draws(10));
  EXPECT_FALSE(lens->Draws(9));
  EXPECT_TRUE(lens->Draws(0));
  wall->transform()->SetPosition({0, 2, -40});
  Frames(2);
  EXPECT_TRUE(lens->Draws(10));
  // Restoring the body's layer by setting the whole mask would bring layer 9 back as well, and
  // this catches it.
  EXPECT_FALSE(lens->Draws(9));
}

// ---- rifle ----

TEST_F(CharacterKitTest, TheRifleKeepsItsRateEmptiesItsMagazineAndReloads) {
  Ground();
  GameObject* hero = Body("Hero", {0, 0, 0});
  Rifle* gun = GiveRifle(hero);
  // The sizes are set before the first frame, and the magazine is found full at the new size after
  // it.
  gun->magazineSize = 5;
  gun->reserve = 7;
  gun->fireInterval = 0.1f;
  gun->reloadTime = 1;
  Frames(1);
  ASSERT_EQ(gun->ammo(), 5);
  // Held for half a second: one shot each 0.1 s until the magazine is empty.
  int shots = 0;
  // Thirty frames are 0.5 s and the interval of 0.1 s is six frames, so shots go off at frames 0,
  // 6, 12, 18 and 24. Fire is asked each frame and refuses in between, as a held trigger would.
  for (int i = 0; i < 30; ++i) {
    shots += gun->Fire({0, 1.5f, 0}, {0, 0, 1}, false) ? 1 : 0;
    Frames(1);
  }
  EXPECT_EQ(shots, 5);
  EXPECT_TRUE(gun->reloading()) << "an empty magazine reloads by itself";
  EXPECT_FALSE(gun->Fire({0, 1.5f, 0}, {0, 0, 1}, false));
  RunFor(1);
  EXPECT_FALSE(gun->reloading());
  EXPECT_EQ(gun->ammo(), 5);
  // The reload took five rounds from the reserve of seven.
  EXPECT_EQ(gun->reserve, 2);
  // The last two rounds, then nothing left to reload with.
  for (int i = 0; i < 30; ++i) {
    // This empties the second magazine of five. The reload that follows finds only two rounds in
    // the reserve and loads just those.
    gun->Fire({0, 1.5f, 0}, {0, 0, 1}, false);
    Frames(1);
  }
  RunFor(1.5);
  EXPECT_EQ(gun->ammo(), 2);
  EXPECT_EQ(gun->reserve, 0);
  // Two magazines of five were fired. The last two rounds are loaded and still unfired.
  EXPECT_EQ(gun->shotsFired(), 10);
}

TEST_F(CharacterKitTest, AShotHitsTheFirstColliderOnItsRayAndHurtsOnlyAnotherSide) {
  Ground();
  GameObject* hero = Body("Hero", {0, 0, 0});
  Rifle* gun = GiveRifle(hero);
  // No spread and no waiting time: each shot goes exactly where it is aimed, and the three can
  // follow one another frame by frame.
  gun->spread = 0;
  gun->fireInterval = 0;
  gun->damage = 30;
  GameObject* foe = Body("Foe", {0, 0, 10}, "Enemy");
  GameObject* friendOnTheLeft = Body("Friend", {-10, 0, 0});
  Block("Crate", {10, 1, 0}, {1, 2, 1});
  GameObject* hidden = Body("Hidden", {12, 0, 0}, "Enemy");
  Frames(2);
  const Vector3 eye{0, 1.5f, 0};  // inside the shooter's own capsule: its shots pass through it
  // The foe is hit for 30 and drops to 70. The friend is hit but is on the shooter's side. The
  // hidden enemy at x = 12 is covered by the crate, whose near face is at x = 9.5.
  struct Case {
    Vector3 toward;
    GameObject* target;
    float health;
  } cases[] = {{{0, 0, 1}, foe, 70}, {{-1, 0, 0}, friendOnTheLeft, 100}, {{1, 0, 0}, hidden, 100}};
  for (const Case& c : cases) {
    ASSERT_TRUE(gun->Fire(eye, c.toward, false));
    Frames(1);
    EXPECT_EQ(c.target->GetComponent<CharacterHealth>()->health(), c.health) << c.target->name;
  }
  // Only the shot that did damage counts as a hit, not the ones that struck the friend or the
  // crate.
  EXPECT_EQ(gun->hits(), 1);
  EXPECT_EQ(hero->GetComponent<CharacterHealth>()->health(), 100);
  // A blast hurts everyone near it, less further off.
  CharacterHealth::DamageAround({0, 0.5f, 12}, 6, 40);
  // The foe stands 2 from the blast, well within its radius of 6, while the hero is 12 away and
  // untouched.
  EXPECT_LT(foe->GetComponent<CharacterHealth>()->health(), 70);
  EXPECT_EQ(hero->GetComponent<CharacterHealth>()->health(), 100);
}

// ---- enemy ----

class EnemyCharacterTest : public CharacterKitTest {
 protected:
  // A yard 40 x 40 with a crate and a long wall; the player stands at (0, 0, -10).
  void SetUp() override {
    CharacterKitTest::SetUp();
    Ground();
    Block("Crate", {6, 0.75f, 6}, {1.5f, 1.5f, 1.5f});
    Block("Wall", {-10, 1.5f, 0}, {1, 3, 16});
    player = Body("Player", {0, 0, -10});
    player->AddComponent<PlayerCharacterControl>();
    playerGun = GiveRifle(player);
    enemy = Body("Enemy", {0, 0, 6}, "Enemy");
    enemy->AddComponent<NavMeshAgent>();
    ai = enemy->AddComponent<EnemyCharacterAI>();
    ai->rifle = GiveRifle(enemy);
    // The enemy shoots back during the longer runs, so its damage is cut to 1 to keep the player
    // alive through them.
    ai->rifle->damage = 1;
  }
  // Yaw 0 looks along +z, away from the player at z = -10, and 180 turns the enemy towards the
  // player.
  void Face(GameObject* o, float yaw) { o->transform()->SetRotation(Quaternion::Euler(0, yaw, 0)); }
  // Casts a ray from the player's eye height to the enemy's chest and no further. It is true only
  // if something other than the enemy is struck first. A ray that hits nothing counts as a clear
  // view, and the player's own capsule is passed over because the ray starts inside it.
  bool Hidden() {
    RaycastHit hit;
    const Vector3 from = player->transform()->position() + Vector3{0, 1.5f, 0};
    const Vector3 to = enemy->transform()->position() + Vector3{0, 1.2f, 0};
    return Physics::Raycast(from, to - from, hit, Vector3::Distance(from, to), Physics::AllLayers,
                            QueryTriggers::Ignore, player->GetComponent<CapsuleCollider>()) &&
           !hit.collider->transform()->IsChildOf(enemy->transform());
  }
  GameObject* player = nullptr;
  GameObject* enemy = nullptr;
  Rifle* playerGun = nullptr;
  EnemyCharacterAI* ai = nullptr;
};

TEST_F(EnemyCharacterTest, FacingAwayItHearsAShotAndComesToLook) {
  Face(enemy, 0);  // looking away from the player
  RunFor(1);
  EXPECT_EQ(ai->state(), EnemyState::Idle);
  EXPECT_FALSE(ai->seesPlayer());
  // The shot goes sideways and hits nobody, so the enemy can react only to the sound.
  ASSERT_TRUE(playerGun->Fire({0, 1.5f, -10}, {1, 0, 0}, false));  // a shot into the air
  RunFor(0.5);
  EXPECT_NE(ai->state(), EnemyState::Idle);
  RunFor(2);
  EXPECT_TRUE(ai->seesPlayer()) << "it turned round on its way";
  EXPECT_EQ(ai->state(), EnemyState::Attack);
  EXPECT_LT(player->GetComponent<CharacterHealth>()->health(), 100) << "and it shoots";
}

TEST_F(EnemyCharacterTest, ItLosesSightBehindAWallSearchesAndGivesUp) {
  Face(enemy, 180);
  // The memory is set to 3 seconds, so the 4 second run at the end is long enough for it to give
  // up.
  ai->forgetSeconds = 3;
  RunFor(1.5);
  EXPECT_EQ(ai->state(), EnemyState::Attack);
  // Out of sight behind the wall, far off.
  player->transform()->SetPosition({-16, 0, 0});
  RunFor(0.3);
  EXPECT_FALSE(ai->seesPlayer());
  EXPECT_EQ(ai->state(), EnemyState::Search);
  // The player was moved in one jump to x = -16. The enemy must keep the place of its last sight
  // and not follow the new position.
  EXPECT_THAT(ai->lastKnown(), Near3(Vector3(0, 0, -10), 0.1f)) << "it goes where it last saw the player";
  player->transform()->SetPosition({-16, 0, 40});  // off the yard, beyond its sight
  RunFor(4);
  EXPECT_EQ(ai->state(), EnemyState::Idle);
}

TEST_F(EnemyCharacterTest, HurtAndWeakItRunsBehindScenery) {
  Face(enemy, 180);
  RunFor(1.5);
  ASSERT_EQ(ai->state(), EnemyState::Attack);
  playerGun->spread = 0;
  // Two hits of 45 take its health from 100 to 55 to 10, so it is weak but still alive to run.
  playerGun->damage = 45;
  // Two hits bring it under 60 %: it runs for cover behind the crate.
  for (int i = 0; i < 2; ++i) {
    // Aims from the player's eye height at the enemy's chest 16 away. The assertion also checks
    // that the rifle's interval has passed since the shot before.
    ASSERT_TRUE(playerGun->Fire({0, 1.5f, -10}, Vector3{0, 1.2f, 6} - Vector3{0, 1.5f, -10}, false));
    RunFor(0.2);
  }
  EXPECT_EQ(ai->state(), EnemyState::Cover);
  RunFor(2.5);
  EXPECT_TRUE(Hidden()) << "the crate stands between them";
  EXPECT_GT(enemy->transform()->position().z, 6) << "on the far side of the crate";
}

TEST_F(EnemyCharacterTest, WithoutAPathItStandsAndSaysSoOnce) {
  Face(enemy, 180);
  player->transform()->SetPosition({0, 0, -80});  // off the mesh, heard
  playerGun->Fire({0, 1.5f, -80}, {0, 1, 0}, false);
  // The enemy is 86 away from the shot. The range is raised after the shot but before the next
  // frame, when the enemy gets to weigh what it heard.
  ai->hearingRange = 200;
  const Vector3 at = enemy->transform()->position();
  RunFor(2);
  EXPECT_THAT(enemy->transform()->position(), Near3(at, 1e-3f));
  // The enemy is without a path for some 120 frames, and the warning must not be repeated with
  // each of them.
  EXPECT_EQ(Log::Count("has no path"), 1);
}

TEST_F(EnemyCharacterTest, ADeadEnemyStopsShooting) {
  CharacterHealth* h = enemy->GetComponent<CharacterHealth>();
  Face(enemy, 180);
  RunFor(1.5);
  // It must have been shooting before it dies, or the unchanged count below would prove nothing.
  ASSERT_GT(ai->rifle->shotsFired(), 0);
  h->TakeDamage(1000);
  // The count is read with no frame run since the kill, so any shot after death shows up as a
  // difference.
  const int shots = ai->rifle->shotsFired();
  RunFor(1);
  EXPECT_EQ(ai->state(), EnemyState::Dead);
  EXPECT_EQ(ai->rifle->shotsFired(), shots);
}

// ---- markers ----

TEST_F(CharacterKitTest, AMarkerOnScreenSitsOverItsEnemyAndOneOffScreenIsAnArrowAtTheEdge) {
  GameObject* eye = GameObject::Create("Eye");
  Camera* cam = eye->AddComponent<Camera>();
  const float w = 1920, h = 1080;
  using P = HudMarkerDisplay::Placement;
  // The camera is at the origin looking along +z, so a point straight ahead lands in the middle of
  // a 1920 by 1080 screen. The last argument is the margin that arrows keep from the edges.
  const P ahead = HudMarkerDisplay::Place(*cam, {0, 0, 10}, w, h, 36);
  EXPECT_TRUE(ahead.onScreen);
  EXPECT_NEAR(ahead.screen.x, 960, 1);
  EXPECT_NEAR(ahead.screen.y, 540, 1);
  // The point is 100 to the side at a depth of 10, far outside the view, so it is held at the
  // right edge less the margin: 1920 - 36 = 1884.
  const P right = HudMarkerDisplay::Place(*cam, {100, 0, 10}, w, h, 36);
  EXPECT_FALSE(right.onScreen);
  EXPECT_NEAR(right.screen.x, w - 36, 1);
  EXPECT_NEAR(right.screen.y, 540, 1);
  EXPECT_NEAR(right.angle, -90, 1) << "pointing right";
  // A point behind the camera has no usable projection of its own. Being 1 lower than the camera,
  // it goes to the bottom edge, 36 up.
  const P behind = HudMarkerDisplay::Place(*cam, {0, -1, -10}, w, h, 36);
  EXPECT_FALSE(behind.onScreen);
  EXPECT_NEAR(behind.screen.y, 36, 1) << "behind the camera: at the bottom edge";

  // Drawn by the display on an overlay: one widget per marker shown, at its place.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* hud = GameObject::Create("Hud", canvas->transform());
  hud->AddComponent<RectTransform>();
  auto* display = hud->AddComponent<HudMarkerDisplay>();
  display->camera = cam;
  // The bodies stand 2.3 below the camera's height, so the marker over the near one comes out at
  // eye level and in the centre of the screen.
  GameObject* near = Body("Near", {0, -2.3f, 10});
  GameObject* far = Body("Far", {100, -2.3f, 10});
  auto* m1 = near->AddComponent<HudMarker>();
  auto* m2 = far->AddComponent<HudMarker>();
  Frames(1);
  ASSERT_EQ(display->drawn(), 2);
  GameObject* first = display->widgets()[0].Get();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_THAT(RectTransform::Of(first)->position(), Near3(Vector3(960, 540, 0), 1));
  EXPECT_NE(first->GetComponent<Image>()->color, display->widgets()[1]->GetComponent<Image>()->color)
      << "a marker and an arrow look different";
  // Switched off or dead: not drawn.
  m1->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(display->drawn(), 1);
  // The second marker is hidden by its owner's death alone. Its component stays enabled, as the
  // last line checks.
  far->GetComponent<CharacterHealth>()->TakeDamage(1000);
  Frames(1);
  EXPECT_EQ(display->drawn(), 0);
  // Widgets that are not needed are switched off and kept in the list, so index 0 is still valid
  // with nothing drawn.
  EXPECT_FALSE(display->widgets()[0]->activeSelf());
  EXPECT_TRUE(m2->enabled());
}
}  // namespace
