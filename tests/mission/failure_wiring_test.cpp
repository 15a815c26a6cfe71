// How a flight fails in the gameplay scene: the explosion shows the failure panel two seconds
// later; falling below the ground or leaving the play area shows it at once; a finished level
// never fails.
#include "flight/HelicopterController.h"
#include "mission/GameManger.h"
#include "mission/PlayFixture.h"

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
}  // namespace
