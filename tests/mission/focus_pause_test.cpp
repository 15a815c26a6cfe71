// Losing the window's focus pauses the level; only the player resumes it.
#include "MissionFixture.h"
#include "mission/FocusPause.h"
#include "platform/device/Device.h"
#include "platform/data/PlayerSettings.h"

namespace {
class FocusPauseTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    StartLevel(0);
    // Added after the level has started; the frame that follows is the behaviour's first, with the
    // window still in focus.
    Obj("/Manager")->AddComponent<FocusPause>();
    Frame();
  }
  void TearDown() override {
    // Focus and settings are static and outlive the test, so they are put back for the tests that
    // follow.
    Device::SetFocused(true);
    PlayerSettings::Open({});
    MissionTest::TearDown();
  }
  void Focus(bool on) {
    Device::SetFocused(on);
    Frame();
  }
};

TEST_F(FocusPauseTest, LosingTheFocusPausesAndComingBackDoesNotResume) {
  // Saved after the level started, so the 0.6 seen later shows that Resume reads the saved volume
  // anew.
  PlayerPrefs::SetFloat(SavedKeys::volum, 0.6f);
  Focus(false);
  EXPECT_TRUE(On("/UI/Pause"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "a real pause: muted and frozen";
  Focus(true);
  Frames(30);
  EXPECT_TRUE(On("/UI/Pause")) << "the player resumes, not the window";
  Manager()->Resume();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
  // A second loss pauses again.
  Focus(false);
  EXPECT_TRUE(On("/UI/Pause"));
}

TEST_F(FocusPauseTest, NothingHappensWithTheOptionOffOrWhileAPanelIsUp) {
  SettingsValues off;
  off.gameplay.pauseOnFocusLoss = false;
  PlayerSettings::Set(off);
  Focus(false);
  Focus(true);
  EXPECT_FALSE(On("/UI/Pause"));

  // With the option back at its default, only the open failure panel can hold the pause back. A
  // pause would also set the volume to 0.
  PlayerSettings::Set(SettingsValues{});
  Manager()->Fail();
  const float volume = AudioListener::volume();
  Focus(false);
  EXPECT_FALSE(On("/UI/Pause")) << "the failure panel stays the only one";
  EXPECT_FLOAT_EQ(AudioListener::volume(), volume);
}
}  // namespace
