// The real menu scene worked by keys: padlocks follow the saved progress, a locked level says
// why when pressed, the arrows step through the garage, Return starts the chosen level, and
// every widget of every panel is reached and worked by keys alone.
#include "frontend/VehicleSelection.h"
#include "mission/PlayFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PlayerSteps.h"
#include "platform/ui/Slider.h"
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
  // One step of a walk through a panel: what the player presses, what is framed after it (a
  // field being typed in ends in "*").
  struct Walk {
    std::string input;
    const char* focus;
  };
  void TakeWalk(const std::vector<Walk>& walk) {
    for (const Walk& w : walk) {
      SCOPED_TRACE(w.input);
      TakeStep(platform->input().script(), w.input, [this] { Frame(); }, 2);
      Selectable* f = FocusPanel::FocusedWidget();
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->gameObject()->name + (InputField::focused() == f ? "*" : ""), w.focus);
    }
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

// Select hides its own button on the way to the mode panel; coming back shows it again, so
// the helicopter can still be chosen.
TEST_F(MenuKeysTest, BackFromTheModePanelShowsTheGaragesSelectAgain) {
  OpenMenu();
  Press(Key::Return);  // Play: the garage
  ASSERT_TRUE(On("/Canvas/GaragePanel/SelectButton"));
  Press(Key::Return);  // Select: the mode panel
  ASSERT_TRUE(On("/Canvas/ModePanel"));
  Press(Key::Escape);  // Back
  ASSERT_TRUE(On("/Canvas/GaragePanel"));
  EXPECT_TRUE(On("/Canvas/GaragePanel/SelectButton"));
  EXPECT_EQ(FocusPanel::FocusedWidget()->gameObject()->name, "SelectButton");
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/ModePanel")) << "Select works again";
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

// A first start: the profile is filled in, every avatar and flag reached, with the keys alone.
TEST_F(MenuKeysTest, TheProfileIsFilledInWithTheKeysAlone) {
  Open();
  ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  Frame();
  ASSERT_TRUE(On("/Canvas/ProfilePanel"));
  EXPECT_EQ(FocusPanel::FocusedWidget()->gameObject()->name, "NameField");
  TakeWalk({
      {"Return", "NameField*"}, {"type:Ace Pilot", "NameField*"}, {"Return", "NameField"},
      {"Down", "AgeField"},     {"Return", "AgeField*"},           {"type:27", "AgeField*"},
      {"Down", "Avatar1"},  // down ends the typing and moves on
      {"Left", "Avatar0"},      {"Right", "Avatar1"},  {"Right", "Avatar2"}, {"Right", "Avatar3"},
      {"Return", "Avatar3"},    {"Down", "Flag4"},     {"Right", "Flag5"},   {"Left", "Flag4"},
      {"Left", "Flag3"},        {"Left", "Flag2"},     {"Left", "Flag1"},    {"Left", "Flag0"},
      {"Right", "Flag1"},       {"Right", "Flag2"},    {"Return", "Flag2"},  {"Down", "DoneButton"},
      {"Up", "Flag2"},          {"Up", "Avatar1"},     {"Up", "AgeField"},   {"Up", "NameField"},
  });
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ace Pilot");
  EXPECT_EQ(PlayerPrefs::GetString("AGE"), "27");
  EXPECT_EQ(PlayerPrefs::GetInt("PIc"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Flag"), 2);
  // A huge paste stops at the field's limit.
  TakeWalk({{"Return", "NameField*"}, {"type:" + std::string(1 << 20, 'x'), "NameField*"}, {"Return", "NameField"}});
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ace Pilot" + std::string(11, 'x'));
  TakeWalk({{"Escape", "PlayButton"}});  // Escape is Done
  EXPECT_FALSE(On("/Canvas/ProfilePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("Profile"), 1);
  EXPECT_EQ(Obj("/Canvas/MainPanel/ProfileCard/Name")->GetComponent<Text>()->text, "Ace Pilot" + std::string(11, 'x'));
}

// With a controller alone: the age is stepped in digit by digit, the name letter by letter.
TEST_F(MenuKeysTest, TheProfileIsFilledInWithAControllerAlone) {
  Open();
  ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  Frame();
  TakeWalk({
      {"pad:A", "NameField*"},     {"pad:DpadUp", "NameField*"},    {"pad:DpadUp", "NameField*"},
      {"pad:DpadRight", "NameField*"}, {"pad:DpadDown", "NameField*"}, {"pad:A", "NameField"},
      {"pad:DpadDown", "AgeField"}, {"pad:A", "AgeField*"},        {"pad:DpadUp", "AgeField*"},
      {"pad:DpadUp", "AgeField*"},  {"pad:DpadRight", "AgeField*"}, {"pad:DpadDown", "AgeField*"},
      {"pad:B", "AgeField"},        {"pad:DpadDown", "Avatar1"},    {"pad:A", "Avatar1"},
  });
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "B ");
  EXPECT_EQ(PlayerPrefs::GetString("AGE"), "19");
  EXPECT_EQ(PlayerPrefs::GetInt("PIc"), 1);
  TakeWalk({{"pad:B", "PlayButton"}});
  EXPECT_FALSE(On("/Canvas/ProfilePanel"));
}

// The main panel, its exit question and the sound settings: every button reached, both
// sliders stepped and stored, Escape going back each time.
TEST_F(MenuKeysTest, TheMainPanelAndTheSoundSettingsWorkWithTheKeysAlone) {
  OpenMenu();
  auto slider = [this](const char* path) { return Obj(path)->GetComponent<Slider>()->value(); };
  TakeWalk({
      {"Down", "ProfileButton"}, {"Down", "SettingsButton"}, {"Down", "ExitButton"},
      {"Down", "MoreButton"},    {"Left", "RateButton"},     {"Right", "MoreButton"},
      {"Right", "ExitButton"},   {"Right", "PrivacyButton"}, {"Up", "ExitButton"},
      {"Return", "NoButton"},    {"Left", "YesButton"},      {"Right", "NoButton"},
      {"Escape", "PlayButton"},  {"Down", "ProfileButton"},  {"Down", "SettingsButton"},
      {"Return", "VolumeSlider"}, {"Left", "VolumeSlider"},  {"Left", "VolumeSlider"},
      {"Down", "MusicSlider"},   {"Right", "MusicSlider"},   {"Down", "OptionsButton"},
      {"Down", "CloseButton"},   {"Up", "OptionsButton"},    {"Up", "MusicSlider"},
      {"Up", "VolumeSlider"},
  });
  EXPECT_NEAR(slider("/Canvas/SettingsPanel/VolumeSlider"), 0.8, 1e-5);
  EXPECT_NEAR(PlayerPrefs::GetFloat("volum"), 0.8, 1e-5);
  EXPECT_NEAR(slider("/Canvas/SettingsPanel/MusicSlider"), 0.6, 1e-5);
  EXPECT_NEAR(PlayerPrefs::GetFloat("BGM"), 0.6, 1e-5);
  EXPECT_FALSE(On("/Canvas/ExitPanel"));
  TakeWalk({{"Escape", "SettingsButton"}});  // Escape is Close; the main panel's focus is kept
  EXPECT_FALSE(On("/Canvas/SettingsPanel"));
}

// Garage, mode and level panels: each button reached. On the chosen helicopter's button the
// arrows step the helicopters; from the < and > buttons they move the focus, so nothing is out
// of reach. Escape goes back a panel at a time.
TEST_F(MenuKeysTest, TheGarageModeAndLevelPanelsWorkWithTheKeysAlone) {
  OpenMenu();
  TakeWalk({
      {"Return", "SelectButton"}, {"Right", "BuyButton"},      {"Left", "SelectButton"},
      {"Up", "LeftButton"},       {"Right", "RightButton"},    {"Return", "RightButton"},
      {"Down", "BuyButton"},      {"Left", "SelectButton"},    {"Left", "BuyButton"},
      {"Up", "LeftButton"},       {"Return", "LeftButton"},    {"Down", "BackButton"},
      {"Right", "BuyButton"},     {"Right", "BuyButton"},      {"Right", "SelectButton"},
      {"Escape", "PlayButton"},
      {"Return", "SelectButton"}, {"Return", "CampaignButton"}, {"Down", "BackButton"},
      {"Up", "CampaignButton"},   {"Return", "Level0"},        {"Right", "Level1"},
      {"Right", "Level2"},        {"Right", "Level3"},         {"Right", "Level4"},
      {"Down", "BackButton"},     {"Up", "Level0"},            {"Escape", "CampaignButton"},
  });
  EXPECT_EQ(VehicleSelection::_index, 0);
  EXPECT_TRUE(On("/Canvas/ModePanel"));
}
}  // namespace
