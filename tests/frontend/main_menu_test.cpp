/*
 * Checks the main menu against saved preferences, sliders and seven panels, all made in code.
 * Build() creates the scene and runs one frame; a test then calls menu handlers or moves sliders,
 * and reads the outcome back from panel visibility, stored keys, audio volumes and the log.
 * Shown(panels) gives one digit per panel in index order, so "0100000" means panel 1 alone is on.
 * Restart tests call Start() and then Build() again, because saved data carries over while the
 * scene objects have to be made anew.
 */
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/MainMenuManager.h"
#include "frontend/SavedKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/GameSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
class MainMenuTest : public FrontendTest {
 protected:
  // The menu's parts, built in code: seven panels (all off), two coin texts, the two sliders
  // wired to their change handlers, the music source and the environment template.
  void Build() {
    Load("Menu", [this] {
      GameObject* host = Obj("Menu", nullptr, false);
      panels = Objs("Panel", 7, nullptr, false);
      for (Text** t : {&coinA, &coinB}) *t = Obj("Coins")->AddComponent<Text>();
      coinB->gameObject()->name = "Coins2";
      volume = Obj("Volume")->AddComponent<Slider>();
      // The handler is registered by host, type and method name, so it can be wired here although
      // MainMenuManager is added to the host further down.
      volume->onValueChanged.Add(host, TypeOf<MainMenuManager>(), "changevalum");
      music = Obj("MusicSlider")->AddComponent<Slider>();
      music->onValueChanged.Add(host, TypeOf<MainMenuManager>(), "changeBGM");
      GameObject* musicObject = Obj("Music", nullptr, false);
      bgm = musicObject->AddComponent<AudioSource>();
      // Cleared while the object is still inactive, so that switching it on starts no sound.
      bgm->playOnAwake = false;
      musicObject->SetActive(true);
      menu = host->AddComponent<MainMenuManager>();
      menu->pnls = panels;
      menu->coins = {Ref<Text>(coinA), Ref<Text>(coinB)};
      menu->volumeslider = volume;
      menu->BGMlider = music;
      menu->BGM = bgm;
      menu->Env = TemplateRef{"Env", env};
      // The host goes live last: the menu's start code sets the sliders and opens a panel, so its
      // references must already be assigned.
      host->SetActive(true);
    });
    Frames(1);
  }
  void SetUp() override {
    FrontendTest::SetUp();
    env->CreateObject("Environment");
    // The listener volume is shared static state, and some tests here end with it at 0. Starting
    // from 1 keeps the results independent of test order.
    AudioListener::SetVolume(1);
  }

  std::shared_ptr<Template> env = std::make_shared<Template>("Env");
  std::vector<Ref<GameObject>> panels;
  MainMenuManager* menu = nullptr;
  Text* coinA = nullptr;
  Text* coinB = nullptr;
  Slider* volume = nullptr;
  Slider* music = nullptr;
  AudioSource* bgm = nullptr;
};

TEST_F(MainMenuTest, FreshInstallOpensTheProfileAndWritesTheTwoDefaults) {
  Build();
  EXPECT_EQ(Shown(panels), "1000000");  // nothing else is switched on or off
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::volum), 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::BGM), 0.5f);
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);
  EXPECT_FLOAT_EQ(music->value(), 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(bgm->volume, 0.5f);
  EXPECT_EQ(coinA->text, "0");
  EXPECT_EQ(coinB->text, "0");
  // One copy of the environment, placed once.
  EXPECT_NE(Scene::Current()->FindByPath("/Environment"), nullptr);
  // The extra frames come before the count so that a copy made on each update would show up too.
  Frames(3);
  int copies = 0;
  for (GameObject* o : Scene::Current()->AllObjects()) copies += o->name == "Environment";
  EXPECT_EQ(copies, 1);
}

TEST_F(MainMenuTest, AStoredZeroSurvivesTheNextStart) {
  // A saved 0 has to be told apart from an absent key. Choosing defaults by value would take 0 for
  // unset and bring back 1.0 and 0.5.
  PlayerPrefs::SetFloat(SavedKeys::volum, 0.0f);
  PlayerPrefs::SetFloat(SavedKeys::BGM, 0.0f);
  Build();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::volum), 0.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::BGM), 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(bgm->volume, 0.0f);
  EXPECT_FLOAT_EQ(volume->value(), 0.0f);
}

TEST_F(MainMenuTest, TheProfileOpensOnlyUntilProfileBack) {
  Build();
  ASSERT_EQ(Shown(panels), "1000000");
  // This hides panel 0 and opens no other. What stays behind is the Profile flag, which makes the
  // next start open panel 1 instead of panel 0.
  menu->Profile_Back();
  EXPECT_EQ(Shown(panels), "0000000");
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Profile), 1);
  Start();  // the app again, on the same saved data
  Build();
  EXPECT_EQ(Shown(panels), "0100000");
}

TEST_F(MainMenuTest, PanelHandlersSwitchOnlyTheirPanels) {
  // By the names the scene's buttons call.
  const struct {
    const char* handler;
    int on, off;  // -1: none
  } cases[] = {
      {"Play", 2, 1},       {"grage_Back", 1, 2}, {"grage_Select", 3, 2}, {"Mood_Back", 2, 3},
      {"Mood_Next", 4, 3},  {"Level_Back", 3, 4}, {"Secting", 6, -1},     {"Secting_back", -1, 6},
      {"Exit", 5, 1},       {"NO", 1, 5},         {"Profile", 0, -1},     {"Profile_Back", -1, 0},
  };
  Build();
  for (const auto& c : cases) {
    const MethodInfo* m = TypeOf<MainMenuManager>().FindMethod(c.handler);
    // A renamed handler fails here, and the assert ends the test before the null pointer is used.
    ASSERT_NE(m, nullptr) << c.handler;
    // From all off, only `on` comes on; from all on, only `off` goes off.
    for (bool from : {false, true}) {
      for (auto& p : panels) p->SetActive(from);
      m->invoke(*menu, {});
      // For Play (on 2, off 1) this gives "0010000" from all off and "1011111" from all on. One
      // start alone could miss a stray change, since switching off a panel that is already off
      // leaves no trace.
      std::string want(7, from ? '1' : '0');
      if (c.on >= 0) want[c.on] = '1';
      if (c.off >= 0) want[c.off] = '0';
      EXPECT_EQ(Shown(panels), want) << c.handler << " from all " << (from ? "on" : "off");
    }
  }
}

TEST_F(MainMenuTest, ExitThenNoReturnsToTheMainPanelAndYesQuits) {
  Build();
  // A fresh install opens panel 0, so the main panel's state is set by hand before Exit swaps
  // panel 1 for panel 5.
  for (auto& p : panels) p->SetActive(false);
  panels[1]->SetActive(true);
  menu->Exit();
  EXPECT_EQ(Shown(panels), "0000010");
  menu->NO();
  EXPECT_EQ(Shown(panels), "0100000");
  EXPECT_FALSE(rt().quitRequested());
  menu->Exit();
  menu->yes();
  EXPECT_TRUE(rt().quitRequested());
}

TEST_F(MainMenuTest, CoinTextsFollowCoinOnTheNextFrame) {
  Build();
  PlayerPrefs::SetInt(SavedKeys::Coin, 800);
  PlayerPrefs::SetInt(SavedKeys::TotalCoins, 5);  // the garage purse is another key
  EXPECT_EQ(coinA->text, "0");
  Frames(1);
  EXPECT_EQ(coinA->text, "800");
  EXPECT_EQ(coinB->text, "800");
  // The lowest int, written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  PlayerPrefs::SetInt(SavedKeys::Coin, -2147483647 - 1);
  Frames(1);
  EXPECT_EQ(coinB->text, "-2147483648");
}

TEST_F(MainMenuTest, ChangeHandlersApplyAndStoreSaveOnlyStoresLoadOnlyApplies) {
  Build();
  volume->SetValue(0);  // fires changevalum: everything silent at once
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::volum), 0.0f);
  music->SetValue(0.25f);  // fires changeBGM
  EXPECT_FLOAT_EQ(bgm->volume, 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::BGM), 0.25f);

  music->onValueChanged.entries.clear();  // the slider alone, so save and load show apart
  music->SetValue(0.75f);
  menu->save_Bgm();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::BGM), 0.75f);
  EXPECT_FLOAT_EQ(bgm->volume, 0.25f);
  // Unlike both 0.25 and 0.75, so the 0.75 seen after load_Bgm() cannot be a leftover.
  bgm->volume = 0.1f;
  menu->load_Bgm();
  EXPECT_FLOAT_EQ(bgm->volume, 0.75f);

  volume->onValueChanged.entries.clear();
  volume->SetValue(0.4f);
  menu->save();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::volum), 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  // Slider (0.9) and stored value (0.4) now disagree. Ending at 0.4 shows that load() reads the
  // key and moves the slider, rather than applying what the slider holds.
  volume->SetValue(0.9f);
  menu->load();
  EXPECT_FLOAT_EQ(volume->value(), 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);

  // The 0.0 stored by a change survives the next start of the app.
  volume->SetValue(0);
  // With the handler list cleared, SetValue alone stores nothing, so save() has to write the 0.
  menu->save();
  Start();
  Build();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::volum), 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(MainMenuTest, LinksOpenTheThreeSettingsUrls) {
  Build();
  const LinkSettings& links = GameSettings::Links();
  const struct {
    const char* handler;
    std::string url;
  } cases[] = {{"Rate_us", links.rateUs}, {"More_game", links.developerPage}, {"PPC", links.privacyPolicy}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.url.rfind("https://", 0), 0u) << c.url;
    TypeOf<MainMenuManager>().FindMethod(c.handler)->invoke(*menu, {});
    EXPECT_EQ(Log::Count("open URL (headless): " + c.url), 1) << c.url;
  }
  EXPECT_NE(links.rateUs, links.developerPage);
}

TEST_F(MainMenuTest, AShortPanelListIsReportedOnceAndSkipped) {
  Build();
  // Leaves indices 0 to 2 in the menu's own list, so Exit finds panel 1 but not panel 5. The
  // test's copy still holds all seven.
  menu->pnls.resize(3);
  menu->Exit();  // panel 5 is missing; panel 1 still goes off
  menu->Exit();
  EXPECT_FALSE(panels[1]->activeSelf());
  EXPECT_EQ(Log::Count("MainMenuManager.pnls[5]"), 1);
}
}  // namespace
