// Panels, sound and bodies around the pause; completion; the three scene changes.
#include "MissionFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class GameManagerTest : public MissionTest {
 protected:
  bool Kinematic(const std::string& path) { return Get<Rigidbody>(path)->isKinematic(); }
};

TEST_F(GameManagerTest, PauseMutesAndFreezesEveryHelicopterAndResumeUndoesBoth) {
  // Saved before the level starts, because the start applies it to the listener, as the first
  // assertion checks.
  PlayerPrefs::SetFloat(SavedKeys::volum, 0.4f);
  StartLevel(0);
  ASSERT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  Manager()->Pause();
  EXPECT_TRUE(On("/UI/Pause"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Kinematic("/Heli0"));
  EXPECT_TRUE(Kinematic("/Heli1")) << "also the helicopter not flown, switched off";

  Manager()->Resume();
  EXPECT_FALSE(On("/UI/Pause"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_FALSE(Kinematic("/Heli0"));
  EXPECT_FALSE(Kinematic("/Heli1"));

  // Resume clears the flag whatever set it: a body made kinematic by a closing sequence too.
  Get<Rigidbody>("/Heli0")->SetKinematic(true);
  Manager()->Resume();
  EXPECT_FALSE(Kinematic("/Heli0"));
}

// HAP is not a second Resume: it only closes the panels, so the volume stays 0 and the bodies stay
// kinematic until something else restores them.
TEST_F(GameManagerTest, HapClosesThePanelsButLeavesTheSoundMutedAndTheBodiesFrozen) {
  PlayerPrefs::SetFloat(SavedKeys::volum, 0.4f);
  StartLevel(1);
  Manager()->Pause();
  Manager()->HAP();
  EXPECT_FALSE(On("/UI/Pause"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Kinematic("/Heli0"));
  EXPECT_TRUE(Kinematic("/Heli1"));
}

// Pause and failure panels do not exclude each other, so each way out has to close both, not just
// the one opened last.
TEST_F(GameManagerTest, FailWhilePausedShowsBothPanelsAndEitherWayOutClosesBoth) {
  for (const char* way : {"Resume", "HAP"}) {
    SCOPED_TRACE(way);
    StartLevel(0);
    Manager()->Pause();
    Manager()->Fail();
    EXPECT_TRUE(On("/UI/Pause"));
    EXPECT_TRUE(On("/UI/Fail"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "Fail leaves the sound alone";
    if (std::string(way) == "Resume")
      Manager()->Resume();
    else
      Manager()->HAP();
    EXPECT_FALSE(On("/UI/Pause"));
    EXPECT_FALSE(On("/UI/Fail"));
  }
}

TEST_F(GameManagerTest, CompleteMarksOnlyThisLevelAndSwitchesOffEveryHelicopter) {
  for (int level : {0, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Helicopter 1 is the one flown, so switching helicopter 0 on gives Complete two active
    // helicopters to switch off.
    StartLevel(level, 1);
    Obj("/Heli0")->SetActive(true);  // one not flown is switched off as well
    Manager()->Complete();
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(PlayerPrefs::HasKey(SavedKeys::Level(k)), k <= level && k % 2 == 0) << "Level" << k;
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Level(level)), 1);
    EXPECT_TRUE(On("/UI/Done")) << "the completion panel at once";
    EXPECT_TRUE(On("/UI/Vectory"));
    EXPECT_FALSE(Obj("/Heli0")->activeSelf());
    EXPECT_FALSE(Obj("/Heli1")->activeSelf());

    // 239 frames, one short of the 4 s; two more then step past the end without depending on the
    // exact frame.
    RunFor(4 - kFrame);
    EXPECT_TRUE(On("/UI/Vectory"));
    Frames(2);
    EXPECT_FALSE(On("/UI/Vectory")) << "the victory display for 4 s";
    EXPECT_TRUE(On("/UI/Done"));
  }
}

struct ChangeCase {
  const char* handler;
  int level;
  const char* scene;  // loaded 3 s later
  int levelAfter;     // LevelSelection.LevelNo then
};

// The level index may change only together with the scene. Next on level 3 gives 4 and loads the
// gameplay again, while on level 4, the last one, it gives 5 and goes to the menu.
TEST_F(GameManagerTest, NextRestartAndHomeShowTheLoadingDisplayAndChangeTheSceneAfterThreeSeconds) {
  const ChangeCase cases[] = {
      {"Next", 3, "Gameplay", 4},
      {"Next", 4, "MainMenu", 5},
      {"Restart", 2, "Gameplay", 2},
      {"Home", 1, "MainMenu", 1},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + " on level " + std::to_string(c.level));
    StartLevel(c.level);
    // The Ref turns false once its manager is destroyed, which tells a reloaded "Gameplay" from
    // the old one although both have the same name.
    const Ref<GameManger> before = Manager();
    const MethodInfo* handler = TypeOf<GameManger>().FindMethod(c.handler);
    ASSERT_NE(handler, nullptr);
    handler->invoke(*Manager(), {});  // as a button's click list calls it
    EXPECT_TRUE(On("/UI/Loading"));
    EXPECT_EQ(LevelSelection::LevelNo, c.level);

    RunFor(3 - kFrame);
    EXPECT_TRUE(before) << "the level goes on behind the loading display";
    EXPECT_EQ(LevelSelection::LevelNo, c.level);
    Frames(2);
    EXPECT_FALSE(before);
    EXPECT_EQ(rt().scene().name(), c.scene);
    EXPECT_EQ(LevelSelection::LevelNo, c.levelAfter);
    if (std::string(c.scene) == "Gameplay") {
      EXPECT_TRUE(On("/Levels/L" + std::to_string(c.levelAfter))) << "the new scene starts that level";
      EXPECT_FALSE(On("/UI/Loading"));
    }
    EXPECT_EQ(Warnings(), 0) << LogText();
  }
}

TEST_F(GameManagerTest, NextNeverRaisesTheLevelIndexPastItsRange) {
  StartLevel(4);
  // Set only after level 4 has started, because a level has to exist to be loaded. Adding one here
  // would overflow, so Next must leave the index as it is and still go to the menu.
  LevelSelection::LevelNo = std::numeric_limits<int32_t>::max();
  Manager()->Next();
  RunFor(3 + 2 * kFrame);
  EXPECT_EQ(LevelSelection::LevelNo, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(rt().scene().name(), "MainMenu");
}
}  // namespace
