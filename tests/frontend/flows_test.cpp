// The flows a player takes, played by the committed scripts in scripts/ on the game itself.
#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "platform/device/GameSettings.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

// Runs the game headless in a scratch folder, lets a committed script act as the player, and
// judges the result from the JSON dumps the run leaves there. Game starts a run, Dump loads one of
// its files, and Shown, Field and LogCount read from it. Runs within one test share the saved
// data, so a second run behaves like a restart. They also share dump names, so a later run
// overwrites earlier files and a dump has to be read before or after the right run.
std::string Script(const std::string& name) {
  return std::string(ROTORHAWK_TEST_FIXTURES) + "/frontend/scripts/" + name;
}

// Lookups report a missing object or component as a test failure and then return a harmless null,
// so one absent path does not end the test at once.
class FlowTest : public PrefsTest {
 protected:
  // The game on this test's own saved data, working in its scratch folder.
  Outcome Game(std::vector<std::string> args) {
    // The common arguments go in front of the test's own. The saved data gets a folder inside the
    // scratch folder, while dumps named without a path land in the scratch folder itself, where
    // Dump looks for them.
    args.insert(args.begin(), {"--headless", "--data-dir", (dir.path() / "data").string()});
    Outcome r = Rotorhawk(dir.path(), std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    return r;
  }
  json Dump(const std::string& name) const {
    const std::string text = Slurp(dir.path() / name);
    // Parsing without exceptions turns a bad file into a discarded value. That is reported here by
    // name and replaced with an empty object, so lookups by path fail with a message as well.
    json j = json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << name << " is missing or bad";
    return j.is_discarded() ? json::object() : j;
  }
  // Returns a reference into the given dump, so the dump must outlive it. The static null gives
  // the failure path something that lasts to refer to.
  static const json& Object(const json& dump, const std::string& path) {
    static const json none;
    if (dump.contains("objects"))
      for (const json& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return none;
  }
  // Uses the state in the hierarchy, so a panel that is on under a parent that is off counts as
  // hidden. A missing object also gives false but fails the test, so a mistyped path cannot
  // satisfy an EXPECT_FALSE.
  static bool Shown(const json& dump, const std::string& path) {
    const json& o = Object(dump, path);
    return o.is_object() && o["activeInHierarchy"].get<bool>();
  }
  // Returns a copy, unlike Object, which is why callers may pass a temporary dump. With several
  // components of one type the first is read.
  static json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
    const json& o = Object(dump, path);
    if (o.is_object())
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"][field];
    ADD_FAILURE() << path << " has no " << type;
    return nullptr;
  }
  // Counts lines, not occurrences: a line holding the text twice adds 1.
  static int LogCount(const json& dump, const std::string& text) {
    int n = 0;
    for (const json& line : dump["log"]) n += line.get<std::string>().find(text) != std::string::npos;
    return n;
  }
  // The game's scenes and templates beside a stand-in gameplay scene, so that the menu's way
  // into play is checked on its own.
  std::string AssetsWithGameplayStandIn() const {
    namespace fs = std::filesystem;
    const fs::path real = ROTORHAWK_ASSETS, assets = dir.path() / "assets";
    fs::create_directories(assets / "scenes");
    // Copied, not linked: an include may not leave its folder through a symbolic link.
    fs::copy(real / "scenes", assets / "scenes", fs::copy_options::recursive);
    // The copied scene has to go first, because copy_file without options fails when its target
    // exists.
    fs::remove(assets / "scenes/Gameplay.json");
    fs::copy_file(fs::path(ROTORHAWK_TEST_FIXTURES) / "frontend/fixtures/Gameplay.json", assets / "scenes/Gameplay.json");
    // Templates and settings are only linked, so the run uses the game's real ones.
    fs::create_symlink(real / "templates", assets / "templates");
    fs::create_symlink(real / "settings.json", assets / "settings.json");
    return assets.string();
  }
};

TEST_F(FlowTest, AFreshInstallGoesFromTheSplashToTheProfile) {
  // No --scene: the game starts on its splash.
  Game({"--script", Script("start_and_confirm.json"), "--seconds", "14.5"});
  // The script writes these dumps in one run, and together they trace the order: page 2, then page
  // 3 with the loading display while the scene is still the splash, then the menu.
  const json pages = Dump("splash_pages.json");
  EXPECT_EQ(pages["scene"], "Splash");
  EXPECT_TRUE(Shown(pages, "/Canvas/Page2"));
  EXPECT_FALSE(Shown(pages, "/Canvas/Page3"));
  const json loading = Dump("loading.json");
  EXPECT_TRUE(Shown(loading, "/Canvas/Page3"));
  EXPECT_TRUE(Shown(loading, "/Canvas/Loading"));
  EXPECT_EQ(Dump("still_splash.json")["scene"], "Splash");
  const json menu = Dump("menu.json");
  EXPECT_EQ(menu["scene"], "MainMenu");
  EXPECT_TRUE(Shown(menu, "/Canvas/ProfilePanel"));
  // Nothing was saved before this run, so these are the defaults the game stores by itself, and
  // the slider has to agree with them.
  EXPECT_EQ(menu["saved"]["volum"], 1.0);
  EXPECT_EQ(menu["saved"]["BGM"], 0.5);
  EXPECT_EQ(Field(menu, "/Canvas/SettingsPanel/VolumeSlider", "Slider", "value"), 1.0);
}

TEST_F(FlowTest, ANameTypedBeforeQuittingShowsOnTheMainPanelNextTime) {
  Game({"--scene", "MainMenu", "--script", Script("name_and_quit.json"), "--seconds", "5", "--dump", "quit.json"});
  const json quit = Dump("quit.json");
  // The run was allowed 5 seconds, so a game time under 1 shows that the script's quit ended it
  // and not the time limit.
  EXPECT_LT(quit["time"].get<double>(), 1.0);  // "yes" ended the run
  EXPECT_EQ(quit["saved"]["Name"], "Ace");
  EXPECT_EQ(quit["saved"]["Profile"], 1);

  // Starts again on the same saved data with the script of the fresh install test. This time the
  // stored profile makes the menu open on the main panel instead of the profile panel.
  Game({"--script", Script("start_and_confirm.json"), "--seconds", "14.5"});
  const json menu = Dump("menu.json");
  EXPECT_EQ(menu["scene"], "MainMenu");
  EXPECT_FALSE(Shown(menu, "/Canvas/ProfilePanel"));
  EXPECT_TRUE(Shown(menu, "/Canvas/MainPanel"));
  EXPECT_EQ(Field(menu, "/Canvas/MainPanel/ProfileCard/Name", "Text", "text"), "Ace");
}

TEST_F(FlowTest, BuyingAHelicopterAndChoosingLevel2TakesBothIntoPlay) {
  const std::string assets = AssetsWithGameplayStandIn();
  // A separate run writes the purse and progress into the saved data before the menu is opened.
  // The 1500 coins are exactly the price, so the purchase has to leave 0.
  Game({"--saved", "--put-int", "TotalCoins=1500", "--put-int", "Profile=1", "--put-int", "Level1=1"});
  Game({"--assets", assets, "--scene", "MainMenu", "--script", Script("buy_and_play.json"), "--seconds", "6.2"});

  const json bought = Dump("bought.json");
  EXPECT_EQ(bought["saved"]["TotalCoins"], 0);  // the price was the whole purse
  EXPECT_EQ(bought["saved"]["Vehicle1"], 1);
  EXPECT_TRUE(Shown(bought, "/Canvas/GaragePanel/Purchased"));
  EXPECT_TRUE(Shown(bought, "/GarageStage/Models/Heli1"));
  EXPECT_EQ(bought["statics"]["VehicleSelection._index"], 1);

  const json chosen = Dump("chosen.json");
  EXPECT_FALSE(Shown(chosen, "/Canvas/GaragePanel"));
  EXPECT_TRUE(Shown(chosen, "/Canvas/LevelPanel/Loading"));
  EXPECT_EQ(chosen["statics"]["LevelSelection.LevelNo"], 2);
  EXPECT_EQ(Dump("waiting.json")["scene"], "MainMenu");  // 2.9 s after the press

  // The choices are held in statics, and reading them again in the new scene shows that they
  // survive the scene change.
  const json play = Dump("gameplay.json");
  EXPECT_EQ(play["scene"], "Gameplay");
  EXPECT_EQ(play["statics"]["LevelSelection.LevelNo"], 2);
  EXPECT_EQ(play["statics"]["VehicleSelection._index"], 1);
}

TEST_F(FlowTest, TheVolumeSliderStoresAndAppliesAndLinksOpenTheSettingsUrls) {
  // A stored profile keeps the profile panel from opening over the menu that the script is about
  // to use.
  Game({"--saved", "--put-int", "Profile=1"});
  Game({"--scene", "MainMenu", "--script", Script("settings_and_links.json"), "--dump", "end.json"});
  const json end = Dump("end.json");
  // Each volume is checked twice, as stored and as applied. The tolerance is needed because a
  // float 0.3 widened to double is not exactly 0.3.
  EXPECT_NEAR(end["saved"]["volum"].get<double>(), 0.3, 1e-6);
  EXPECT_NEAR(end["listenerVolume"].get<double>(), 0.3, 1e-6);
  EXPECT_NEAR(end["saved"]["BGM"].get<double>(), 0.2, 1e-6);
  EXPECT_NEAR(Field(end, "/Music", "AudioSource", "volume").get<double>(), 0.2, 1e-6);
  EXPECT_FALSE(Shown(end, "/Canvas/SettingsPanel"));
  // The links are read from the settings in the test's own process and looked for in the game's
  // log, where a headless run writes an address instead of opening it. A count of 1 rules out a
  // double press, and also a link whose text begins another one.
  const LinkSettings& links = GameSettings::Links();
  for (const std::string& url : {links.rateUs, links.developerPage, links.privacyPolicy}) {
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(LogCount(end, "open URL (headless): " + url), 1) << url;
  }

  // Two frames without a script leave no time for input, so the volume and slider can only come
  // from the saved data.
  Game({"--scene", "MainMenu", "--frames", "2", "--dump", "again.json"});
  const json again = Dump("again.json");
  EXPECT_NEAR(again["listenerVolume"].get<double>(), 0.3, 1e-6);
  EXPECT_NEAR(Field(again, "/Canvas/SettingsPanel/VolumeSlider", "Slider", "value").get<double>(), 0.3, 1e-6);
}
TEST_F(FlowTest, TheOptionsScreenFromTheMenuChangesOptionsAndWritesThemOnlyWhenItCloses) {
  // The options live in a folder of their own, apart from the saved data, so the test can look at
  // the written file directly.
  const std::string config = (dir.path() / "config").string();
  const std::filesystem::path file = dir.path() / "config" / "settings.json";
  Game({"--scene", "MainMenu", "--config-dir", config, "--script", Script("options_menu.json")});
  const json open = Dump("open.json");
  EXPECT_TRUE(Shown(open, "/Canvas/OptionsPanel"));
  EXPECT_TRUE(Shown(open, "/Canvas/SettingsPanel")) << "the settings panel stays as it was";
  EXPECT_EQ(Field(open, "/Canvas/OptionsPanel/HoverHold/Value", "Text", "text"), "off");
  EXPECT_EQ(Field(open, "/Canvas/OptionsPanel/Difficulty/Value", "Text", "text"), "normal");
  // The labels change while the screen is still open; the file is examined only after the run,
  // once the screen has closed.
  const json changed = Dump("changed.json");
  EXPECT_EQ(Field(changed, "/Canvas/OptionsPanel/HoverHold/Value", "Text", "text"), "on");
  EXPECT_EQ(Field(changed, "/Canvas/OptionsPanel/Difficulty/Value", "Text", "text"), "hard");
  EXPECT_EQ(Field(changed, "/Canvas/OptionsPanel/FrameCap/Value", "Text", "text"), "30");
  const json closed = Dump("closed.json");
  EXPECT_EQ(closed["options"]["assists"]["hoverHold"], true) << "a dump carries the options in force";
  EXPECT_FALSE(Shown(closed, "/Canvas/OptionsPanel"));
  EXPECT_TRUE(Shown(closed, "/Canvas/SettingsPanel"));

  const json saved = json::parse(Slurp(file), nullptr, false);
  ASSERT_FALSE(saved.is_discarded()) << "written when the screen closed";
  EXPECT_EQ(saved["assists"]["hoverHold"], true);
  EXPECT_EQ(saved["gameplay"]["difficulty"], "hard");
  EXPECT_EQ(saved["display"]["frameCap"], 30);
  EXPECT_FALSE(saved.contains("volum")) << "volumes stay in the saved data";

  // The next start reads them back.
  Game({"--scene", "MainMenu", "--config-dir", config, "--script", Script("options_menu.json")});
  // The same script overwrites open.json, taken before it changes anything. The first run's file
  // said off and normal, so a stale dump would fail here.
  EXPECT_EQ(Field(Dump("open.json"), "/Canvas/OptionsPanel/HoverHold/Value", "Text", "text"), "on");
  EXPECT_EQ(Field(Dump("open.json"), "/Canvas/OptionsPanel/Difficulty/Value", "Text", "text"), "hard");
}

// Both panels must be showing at once, since closing the options has to bring the player back to a
// game that is still paused.
TEST_F(FlowTest, TheOptionsScreenOpensOverThePausePanelAndLeavesItOpen) {
  const std::string config = (dir.path() / "config").string();
  Game({"--scene", "Gameplay", "--config-dir", config, "--script", Script("options_from_pause.json")});
  const json open = Dump("paused_options.json");
  EXPECT_TRUE(Shown(open, "/Canvas/PausePanel"));
  EXPECT_TRUE(Shown(open, "/Canvas/OptionsPanel"));
  EXPECT_EQ(Field(open, "/Canvas/OptionsPanel/RadarPalette/Value", "Text", "text"), "colourBlindSafe");
  const json closed = Dump("paused_closed.json");
  EXPECT_TRUE(Shown(closed, "/Canvas/PausePanel")) << "the player resumes from the pause panel";
  EXPECT_FALSE(Shown(closed, "/Canvas/OptionsPanel"));
  // Resumed (by a key, say) with the options open: they close with the pause panel, and save.
  const json resumed = Dump("resumed.json");
  EXPECT_FALSE(Shown(resumed, "/Canvas/PausePanel"));
  EXPECT_FALSE(Shown(resumed, "/Canvas/OptionsPanel"));
  // This run closes the options once by themselves and once along with the pause panel, and the
  // file must hold what was chosen by the end.
  const json saved = json::parse(Slurp(dir.path() / "config" / "settings.json"), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["accessibility"]["radarPalette"], "colourBlindSafe");
  EXPECT_EQ(saved["gameplay"]["difficulty"], "easy");
}

// Keys only: the arrows move the focus, Return presses, Escape goes back a page; on the
// controls page a place takes the next key, a conflict is swapped and said.
TEST_F(FlowTest, TheOptionsWorkByKeysAndTheControlsPageRebindsWithASwap) {
  const std::string config = (dir.path() / "config").string();
  Game({"--scene", "MainMenu", "--config-dir", config, "--script", Script("options_controls.json")});
  EXPECT_EQ(Field(Dump("focus.json"), "/Canvas/OptionsPanel/Vsync/Value", "Text", "text"), "off")
      << "down from window mode's > is v-sync's, and Return pressed it";
  const json swapped = Dump("swapped.json");
  // A reference into swapped, which therefore has to stay alive while the bindings are read.
  const json& b = swapped["options"]["controls"]["bindings"];
  // By default FireGun is on F, as the reset below shows. Giving it G, which FireMissile held,
  // must hand F over to FireMissile.
  EXPECT_EQ(b["FireGun"]["keys"], json::array({"G"}));
  EXPECT_EQ(b["FireMissile"]["keys"], json::array({"F"})) << "swapped, not left on both";
  const std::string said = Field(swapped, "/Canvas/OptionsPanel/ControlsPanel/Message", "Text", "text");
  EXPECT_NE(said.find("Fire missile"), std::string::npos) << said;
  EXPECT_EQ(Field(swapped, "/Canvas/OptionsPanel/ControlsPanel/FlightFireMissile/Keys1/Label", "Text", "text"), "F");
  const json reset = Dump("reset.json");
  EXPECT_EQ(reset["options"]["controls"]["bindings"]["FireGun"]["keys"], json::array({"F"}));
  // V-sync was switched off by key earlier in this run, so it would be back on if the reset
  // covered every option.
  EXPECT_EQ(reset["options"]["display"]["vsync"], false) << "only the controls are reset";
  const json left = Dump("left.json");
  EXPECT_EQ(left["options"]["controls"]["bindings"]["Camera"]["keys"], json::array({"C"})) << "Escape leaves it";
  EXPECT_TRUE(Shown(left, "/Canvas/OptionsPanel/ControlsPanel")) << "and does not go back";
  const json back = Dump("back.json");
  EXPECT_FALSE(Shown(back, "/Canvas/OptionsPanel/ControlsPanel"));
  EXPECT_TRUE(Shown(back, "/Canvas/OptionsPanel"));
  EXPECT_FALSE(Shown(Dump("closed.json"), "/Canvas/OptionsPanel"));
  const json saved = json::parse(Slurp(dir.path() / "config" / "settings.json"), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  // The reset put FireGun back on F, so H comes from a later rebinding and shows that the file
  // takes the final state.
  EXPECT_EQ(saved["controls"]["bindings"]["FireGun"]["keys"], json::array({"H"}));
}

TEST_F(FlowTest, ABadOptionsFileIsOneWarningPerKeyAndTheGameStillStarts) {
  const std::filesystem::path config = dir.path() / "config";
  std::filesystem::create_directories(config);
  // Two entries are bad, a frame cap of 75 and an unknown key, and two are good. The good ones
  // must not add warnings.
  const std::string bad = R"({"display": {"frameCap": 75, "vsync": false}, "assists": {"hoverHold": true, "turbo": 1}})";
  std::ofstream(config / "settings.json") << bad;
  Game({"--scene", "MainMenu", "--config-dir", config.string(), "--seconds", "0.2"});
  const std::string err = Slurp(dir.path() / "stderr");
  // Counting line ends allows exactly two lines on the error output, so any other message from the
  // run also fails the test.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find((config / "settings.json").string() + ": display.frameCap"), std::string::npos) << err;
  EXPECT_NE(err.find((config / "settings.json").string() + ": assists.turbo: unknown key"), std::string::npos) << err;
  // The text is compared whole, so even rewriting the file with only its valid entries would fail.
  EXPECT_EQ(Slurp(config / "settings.json"), bad) << "kept as it was";
}

}  // namespace
