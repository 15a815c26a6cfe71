// The real menu scene worked by keys: padlocks follow the saved progress, a locked level says
// why when pressed, the arrows step through the garage, and Return starts the chosen level.
#include "frontend/VehicleSelection.h"
#include "mission/PlayFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
class MenuKeysTest : public PlayTest {
 public:
  void OpenMenu() {
    Open();
    PlayerPrefs::SetInt("Profile", 1);  // straight to the main panel
    ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
    Frame();
    ASSERT_TRUE(On("/Canvas/MainPanel"));
  }
};

TEST_F(MenuKeysTest, UnlockedLevelsLoseTheirPadlockAndLockedOnesKeepIt) {
  OpenMenu();
  PlayerPrefs::SetInt("Level0", 1);  // the first level done: the second opens
  Obj("/Canvas/MainPanel")->SetActive(false);
  Obj("/Canvas/LevelPanel")->SetActive(true);
  Frame();
  struct Case {
    int level;
    bool open;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}}) {
    const std::string b = "/Canvas/LevelPanel/Buttons/Level" + std::to_string(c.level);
    SCOPED_TRACE(b);
    EXPECT_EQ(Obj(b)->GetComponent<Button>()->interactable, c.open);
    EXPECT_EQ(On(b + "/Lock"), !c.open);
    EXPECT_TRUE(On(b + "/Label"));
  }
  EXPECT_TRUE(On("/Canvas/LevelPanel/Buttons/Level1/Selected")) << "the newest open level is marked";
}

TEST_F(MenuKeysTest, ALockedLevelPressedSaysWhyForAWhile) {
  OpenMenu();
  Obj("/Canvas/MainPanel")->SetActive(false);
  Obj("/Canvas/LevelPanel")->SetActive(true);
  Frame();
  Press(Key::Right);
  EXPECT_EQ(FocusPanel::FocusedWidget()->gameObject()->name, "Level1");
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/LevelPanel/LockedNotice/Message"));
  EXPECT_FALSE(On("/Canvas/LevelPanel/Loading")) << "nothing starts";
  RunFor(1.6);
  EXPECT_FALSE(On("/Canvas/LevelPanel/LockedNotice/Message"));
}

TEST_F(MenuKeysTest, ReturnAndTheArrowsTakeThePlayerFromTheMenuIntoTheFirstLevel) {
  OpenMenu();
  Press(Key::Return);  // Play
  ASSERT_TRUE(On("/Canvas/GaragePanel"));
  Press(Key::Right);
  EXPECT_EQ(VehicleSelection::_index, 1) << "the arrows step through the helicopters";
  EXPECT_EQ(FocusPanel::FocusedWidget()->gameObject()->name, "BuyButton") << "not owned: Buy, not Select";
  Press(Key::Left);
  EXPECT_EQ(VehicleSelection::_index, 0);
  Press(Key::Return);  // Select
  ASSERT_TRUE(On("/Canvas/ModePanel"));
  Press(Key::Escape);  // Back
  ASSERT_TRUE(On("/Canvas/GaragePanel"));
  // The select button stays hidden once used until the garage refreshes: a step there and back.
  Press(Key::Right);
  Press(Key::Left);
  Press(Key::Return);
  ASSERT_TRUE(On("/Canvas/ModePanel"));
  Press(Key::Return);  // Campaign
  ASSERT_TRUE(On("/Canvas/LevelPanel"));
  Press(Key::Return);  // Level 1
  EXPECT_TRUE(On("/Canvas/LevelPanel/Loading"));
  RunFor(3.1);
  EXPECT_EQ(rt().scene().name(), "Gameplay");
  EXPECT_EQ(Log::Count("warning:"), 0);
}
// Finishing a level is the garage's reward: the helicopter it earns is owned when the garage
// opens, through the reward entry point; neither coin balance moves.
TEST_F(MenuKeysTest, FinishedLevelsEarnTheirHelicoptersAndTheGarageSaysWhich) {
  OpenMenu();
  PlayerPrefs::SetInt("Level0", 1);
  PlayerPrefs::SetInt("Coin", 800);
  PlayerPrefs::SetInt("TotalCoins", 100);
  PlayerPrefs::SetInt("koivi", 1);
  Press(Key::Return);  // Play: the garage opens
  ASSERT_TRUE(On("/Canvas/GaragePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle1"), 1) << "earned by the first level";
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle2"), 0) << "its level is not finished";
  EXPECT_EQ(PlayerPrefs::GetInt("koivi"), 0) << "granted as a reward";
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 800);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
  EXPECT_EQ(VehicleSelection::_index, 0) << "the garage still opens on the first helicopter";
  auto note = [this] { return Obj("/Canvas/GaragePanel/RewardNote")->GetComponent<Text>()->text; };
  Press(Key::Right);
  EXPECT_EQ(note(), "Earned by finishing Level 1");
  EXPECT_TRUE(On("/Canvas/GaragePanel/SelectButton"));
  Press(Key::Right);
  EXPECT_EQ(note(), "Finish Level 3 to earn it, or buy it");
  EXPECT_TRUE(On("/Canvas/GaragePanel/BuyButton"));
}

TEST_F(MenuKeysTest, AReturnPressedWhileTheMenuLoadsLeavesTheFirstStartProfileOnTop) {
  Open();  // a fresh install: the main menu opens the profile over the main panel
  Hold(Key::Return, true);  // pressed during the load, still down in the menu's first frame
  rt().LoadScene("MainMenu");
  Frame();
  Hold(Key::Return, false);
  Frame();
  EXPECT_TRUE(On("/Canvas/ProfilePanel"));
  EXPECT_TRUE(On("/Canvas/MainPanel")) << "Play was not pressed under the profile";
  EXPECT_FALSE(On("/Canvas/GaragePanel"));
  EXPECT_EQ(FocusPanel::FocusedWidget()->gameObject()->name, "NameField") << "a first start asks for a name";
  EXPECT_EQ(InputField::focused(), nullptr) << "and waits for the player to start typing";
  Press(Key::Escape);  // a press the player made with the profile in view: Done
  EXPECT_FALSE(On("/Canvas/ProfilePanel"));
  EXPECT_TRUE(On("/Canvas/MainPanel"));
}
}  // namespace
