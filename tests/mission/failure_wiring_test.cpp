// How a flight fails in the gameplay scene: the explosion shows the failure panel two seconds
// later; falling below the ground or leaving the play area shows it at once; a finished level
// never fails. On foot, the player's death fails the level until the fight is won.
#include "flight/HelicopterController.h"
#include "mission/GameManger.h"
#include "mission/PlayFixture.h"
#include "platform/kits/CharacterHealth.h"

namespace {
TEST_F(PlayTest, TheExplosionShowsTheFailurePanelTwoSecondsLater) {
  Fly();
  HelicopterController::Instance->ExplodeHelicopter();
  Frame();
  RunFor(1.9);
  EXPECT_FALSE(HelicopterController::Instance) << "the wreck is gone";
  EXPECT_FALSE(On("/Canvas/FailPanel")) << "the player sees the explosion first";
  RunFor(0.2);
  EXPECT_TRUE(On("/Canvas/FailPanel"));
  EXPECT_TRUE(Cursor::shownVisible());
  EXPECT_EQ(Log::Count("warning:"), 0);
}

TEST_F(PlayTest, FallingThroughTheGroundOrLeavingTheAreaFailsAtOnce) {
  struct Case {
    const char* what;
    Vector3 offset;
  };
  for (const Case& c : {Case{"below the ground", {0, -50, 0}}, Case{"far to the side", {9000, 0, 0}},
                        Case{"too high", {0, 2000, 0}}}) {
    SCOPED_TRACE(c.what);
    Fly();
    Frame();
    EXPECT_FALSE(On("/Canvas/FailPanel"));
    Transform* heli = HelicopterController::Instance->transform();
    heli->SetPosition(heli->position() + c.offset);
    Frame();
    EXPECT_TRUE(On("/Canvas/FailPanel"));
    // Shown once: Resume closes it and the watch stays quiet.
    GameManger::instance->Resume();
    RunFor(0.5);
    EXPECT_FALSE(On("/Canvas/FailPanel"));
  }
}

TEST_F(PlayTest, ACompletedLevelNeverFails) {
  Fly();
  GameManger::instance->Complete();
  RunFor(3);
  EXPECT_FALSE(On("/Canvas/FailPanel"));
}

TEST_F(PlayTest, OnFootThePlayersDeathFailsUntilTheFourthKill) {
  struct Case {
    int killsFirst;
    bool fails;
  };
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.killsFirst);
    Fly();
    Obj("/Ju")->SetActive(true);  // as the landing hands over
    Frame();
    for (int i = 1; i <= c.killsFirst; ++i)
      Obj("/Ju/Arena1/Enemy" + std::to_string(i))->GetComponent<CharacterHealth>()->TakeDamage(1000);
    Frame();
    Frame();
    // The fifth enemy is still up during the victory sequence and shoots the player down.
    Obj("/Ju/Walker")->GetComponent<CharacterHealth>()->TakeDamage(1000);
    Frame();
    EXPECT_EQ(On("/Canvas/FailPanel"), c.fails);
    RunFor(6);
    EXPECT_EQ(On("/Canvas/FailPanel"), c.fails);
    EXPECT_EQ(On("/Canvas/CompletePanel"), !c.fails);
  }
}
}  // namespace
