// The on-foot fight: enemy deaths through the health kit's death event, the kill counter and
// the end of the fight.
#include "MissionFixture.h"
#include "mission/Enamy.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/HudMarker.h"

namespace {
// Game time moves only through Frame and the helpers built on it, so two kills with no Frame
// between them fall in the same frame. The tests use this to choose which count a waiting kill
// counter sees.
class KillCounterTest : public MissionTest {
 protected:
  // Level 0 after its intro, with the on-foot group on (as the landing trigger leaves it).
  void SetUp() override {
    MissionTest::SetUp();
    StartLevel(0);
    // Level 0's intro takes 15 s, so 15.1 s lands just past it. A coroutine left over from the
    // intro would spoil the Running() checks in the tests.
    RunFor(15.1);
    ASSERT_EQ(Running(), 0) << "the intro is over";
    Obj("/Ju")->SetActive(true);
    Frame();
  }
  // The enemy must still be in the scene: Get returns null for a removed one and the call would go
  // through it. The kill happens at once, without waiting for a frame.
  void Kill(int enemy) { Get<CharacterHealth>("/Ju/E" + std::to_string(enemy))->TakeDamage(10); }
  int Count() { return Manager()->COUNT; }
  int Running() { return rt().scene().scheduler().RunningCount(); }
  // Runs up to an absolute game time, and runs no frame if that time has passed. The 1e-9 keeps
  // rounding in the summed frame times from costing an extra frame.
  void At(double t) {
    while (Time::time() < t - 1e-9) Frame();
  }
  void WinFight(bool thirdAndFourthTogether, int completions);
};

TEST_F(KillCounterTest, TheFirstThreeDeathsAreOnlyCountedAndEachEnemyGoesTwoSecondsAfterItsDeath) {
  for (int i = 0; i < 3; ++i) {
    Kill(i);
    EXPECT_EQ(Count(), i + 1) << "counted at the death";
    Frame();
    Frame();
    EXPECT_EQ(Get<Text>("/UI/Juui/Kills")->text, std::to_string(i + 1));
  }
  EXPECT_EQ(Running(), 0) << "each kill counter saw fewer than 4 and ended";
  // Only six frames, about 0.1 s, have passed since E0 died, so it is still there to be hit.
  Kill(0);  // a dead enemy does not die again
  EXPECT_EQ(Count(), 3);
  // Longer than the 5.5 s ending, so an ending started by mistake would show here.
  RunFor(10);
  EXPECT_TRUE(On("/Assets/A3"));
  EXPECT_TRUE(On("/UI/Juui"));
  EXPECT_FALSE(On("/UI/Vectory"));
  EXPECT_FALSE(On("/UI/Done"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Obj("/Ju/E" + std::to_string(i)), nullptr) << "removed";
  EXPECT_NE(Obj("/Ju/E3"), nullptr);
  EXPECT_EQ(Enamy::instance->gameObject()->name, "E4") << "the last enemy that started";
  EXPECT_EQ(Warnings(), 0) << LogText();
}

// Deaths 1 to 4, the 3rd and 4th in one frame or not, and what the player sees from the frame
// in which the kill counter sees the 4th.
void KillCounterTest::WinFight(bool thirdAndFourthTogether, int completions) {
  Kill(0);
  Frame();
  Kill(1);
  Frame();
  Kill(2);
  // With this frame the third death's counter sees 3 and ends. Without it, the counters of both
  // deaths first look when the count is 4, and each runs the ending.
  if (!thirdAndFourthTogether) Frame();
  Kill(3);
  Frame();  // the kill counter sees 4
  // The times below are all measured from this frame: 0.5, 2.5 and 5.5 s.
  const double seen = Time::time();
  EXPECT_FALSE(On("/Assets/A3"));
  EXPECT_TRUE(On("/UI/Juui"));

  // Checking one frame before a step and again at its time pins the step to a single frame.
  At(seen + 0.5 - kFrame);
  EXPECT_TRUE(On("/UI/Juui"));
  At(seen + 0.5);
  EXPECT_FALSE(On("/UI/Juui"));

  At(seen + 2.5 - kFrame);
  EXPECT_FALSE(On("/UI/Vectory"));
  At(seen + 2.5);
  EXPECT_TRUE(On("/UI/Vectory"));
  EXPECT_TRUE(On("/UI/Juparyi"));
  EXPECT_EQ(Count(), 0);
  Frame();
  EXPECT_EQ(Get<Text>("/UI/Juui/Kills")->text, "0");

  At(seen + 5.5 - kFrame);
  EXPECT_FALSE(On("/UI/Done"));
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Level(0)), 0);
  At(seen + 5.5);
  EXPECT_TRUE(On("/UI/Done"));
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Level(0)), 1);
  EXPECT_FALSE(On("/UI/Vectory")) << "switched off in the step that completed";
  EXPECT_FALSE(On("/UI/Juparyi"));
  EXPECT_FALSE(Obj("/Heli0")->activeSelf());
  EXPECT_EQ(Obj("/Ju/E0"), nullptr) << "removed 2 s after its death, skipped";
  ASSERT_NE(Obj("/Ju/E4"), nullptr);
  EXPECT_FALSE(Obj("/Ju/E4")->activeSelf()) << "the remaining enemies are switched off";
  EXPECT_EQ(Running(), completions) << "help_complet copies: Complete ran that often";
  // E4 is switched off but still in the scene, so it can be killed. The count goes from 0 to 1,
  // not to 4, so no second ending starts.
  Kill(4);  // a death after the count went back to 0 only counts
  EXPECT_EQ(Count(), 1);

  RunFor(4.1);
  EXPECT_FALSE(On("/UI/Vectory"));
  EXPECT_TRUE(On("/UI/Done"));
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(KillCounterTest, TheFourthDeathEndsTheFightOnItsTimeline) { WinFight(false, 1); }

TEST_F(KillCounterTest, ThirdAndFourthDeathInOneFrameCompleteTwice) { WinFight(true, 2); }

// The count goes from 3 to 5 between two frames. The ending needs exactly 4, so neither counter
// starts it.
TEST_F(KillCounterTest, FourthAndFifthDeathInOneFrameSkipFourAndWinNothing) {
  for (int i = 0; i < 3; ++i) {
    Kill(i);
    Frame();
  }
  Kill(3);
  Kill(4);
  Frame();
  EXPECT_EQ(Count(), 5);
  RunFor(10);
  EXPECT_TRUE(On("/Assets/A3"));
  EXPECT_TRUE(On("/UI/Juui"));
  EXPECT_FALSE(On("/UI/Done"));
  // Checks for the key itself, since reading a missing key as 0 would look the same as a saved 0.
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::Level(0)));
}

// What the objective line says through the fight, a kill after the deciding one included.
TEST_F(KillCounterTest, TheObjectiveCountsKillsUpToFourAndGivesWayToTheBanner) {
  auto objective = [&] { return Get<Text>("/UI/Objective")->text; };
  Frame();
  EXPECT_EQ(objective(), "Defeat the enemies 0/4");
  for (int i = 0; i < 4; ++i) {
    Kill(i);
    Frame();
  }
  EXPECT_EQ(objective(), "Defeat the enemies 4/4");
  // The frame after the fourth kill has already started the ending, so a count of 5 no longer
  // prevents it.
  Kill(4);
  Frame();
  EXPECT_EQ(Count(), 5) << "counted as ever";
  EXPECT_EQ(objective(), "Defeat the enemies 4/4");
  RunFor(2.5);
  ASSERT_TRUE(On("/UI/Vectory"));
  EXPECT_EQ(objective(), "") << "the banner says it";
}

TEST_F(KillCounterTest, CompletCountRunsTheEndingOnlyAtExactlyFour) {
  // Setting the count by hand leaves all five enemies alive, so the last loop can find each of
  // them switched off.
  Manager()->COUNT = 3;
  Manager()->COMPLET_COUNT();
  RunFor(10);
  EXPECT_TRUE(On("/Assets/A3"));
  EXPECT_FALSE(On("/UI/Done"));
  EXPECT_EQ(Count(), 3) << "no kill is counted";

  Manager()->COUNT = 4;
  Manager()->COMPLET_COUNT();
  Frame();
  EXPECT_FALSE(On("/Assets/A3"));
  RunFor(5.5);
  EXPECT_TRUE(On("/UI/Done"));
  EXPECT_EQ(Count(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Obj("/Ju/E" + std::to_string(i))->activeSelf());
}

TEST_F(KillCounterTest, HudOnEnablesTheMarkerOfEveryEnemyStillThere) {
  Kill(0);
  RunFor(2.1);
  ASSERT_EQ(Obj("/Ju/E0"), nullptr);
  // E0 is gone entirely while E2 merely lacks its marker: the single warning expected below is for
  // E2, so a removed enemy is passed over silently.
  GameObject::Destroy(Get<HudMarker>("/Ju/E2"));
  Frame();
  Manager()->Hud_on();
  for (int i : {1, 3, 4}) EXPECT_TRUE(Get<HudMarker>("/Ju/E" + std::to_string(i))->enabled());
  EXPECT_EQ(Warnings(), 1) << LogText();
  EXPECT_EQ(Log::Count("enimi[2] \"E2\" has no HudMarker"), 1) << LogText();
}

TEST_F(KillCounterTest, ADeathWithNoManagerIsOneLineAndTheEnemyStillGoes) {
  ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  ASSERT_FALSE(GameManger::instance);
  GameObject* enemy = GameObject::Create("Straggler");
  enemy->AddComponent<Enamy>()->Die();
  // The second call must add neither another log line nor another death.
  enemy->GetComponent<Enamy>()->Die();
  EXPECT_EQ(Log::Count("Enamy: no game manager has started"), 1) << LogText();
  RunFor(2.1);
  EXPECT_EQ(Obj("/Straggler"), nullptr);
}
}  // namespace
