// The real gameplay scene, checked and run by the game program for every level.
#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

const std::string kGameplay = std::string(ROTORHAWK_ASSETS) + "/scenes/Gameplay.json";

// Gives null for a path that is not in the dump, so a result may be dereferenced only for objects
// the scene is sure to contain.
const json* Find(const json& dump, const std::string& path) { return FindInDump(dump, path); }
bool Active(const json& dump, const std::string& path) { return ActiveInDump(dump, path); }
std::vector<std::string> Warnings(const json& dump) { return WarningsInDump(dump); }

// The check's verdict is its exit code; both output streams are printed on failure because they
// carry the reasons.
TEST(GameplaySceneTest, PassesTheCheck) {
  TempDir dir;
  const Outcome r = Rotorhawk(dir.path(), {"--check", kGameplay});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Levels count from 0 here and in LevelSelection, but the scene's level objects and start markers
// count from 1: level 0 belongs to "Level1" and "Start1".
struct LevelRun {
  int level, helicopter;
  double intro;           // seconds of the intro cutscene
  const char* cutscene;   // the intro's cutscene object
  const char* start;      // the level's start marker
};

// Runs the program once per level and compares a dump from just before the end of the intro with
// one from just after it. The helicopters alternate, so both of them are flown.
TEST(GameplaySceneTest, EveryLevelReachesTheHelicopterPhaseOnTimeWithoutAWarning) {
  const LevelRun runs[] = {
      {0, 0, 15, "/Cutscenes/Cut0", "/Markers/Start1"},
      {1, 1, 22, "/Cutscenes/Cut1", "/Markers/Start2"},
      {2, 0, 22, "/Cutscenes/Cut3", "/Markers/Start3"},
      {3, 1, 15.22, "/Cutscenes/Cut4", "/Markers/Start4"},
      {4, 0, 6.42, "/Cutscenes/Cut6", "/Markers/Start5"},
  };
  for (const LevelRun& run : runs) {
    SCOPED_TRACE("level " + std::to_string(run.level));
    // A new folder per level keeps saved data from one run out of the next.
    TempDir dir;
    // For the 15 s intro the dumps are due at 15.02 s and 15.05 s, and the change falls at about
    // 15.033 s. A start that is a few frames early or late therefore fails.
    const std::filesystem::path before = dir.path() / "before.json", after = dir.path() / "after.json";
    // The level starts in the first frame and its cutscene in the second: the helicopter phase
    // begins two frames (1/30 s) after the intro time, which lies between these two dumps.
    const json script = json::array({{{"at", run.intro + 0.02}, {"dump", before.string()}},
                                     {{"at", run.intro + 0.05}, {"dump", after.string()}}});
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the program reads it.
    std::ofstream(dir.path() / "script.json") << script.dump();
    const Outcome r = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(),
                     "--set", "LevelSelection.LevelNo=" + std::to_string(run.level), "--set",
                     "VehicleSelection._index=" + std::to_string(run.helicopter), "--script",
                     (dir.path() / "script.json").string()});
    ASSERT_EQ(r.code, 0) << r.err;

    const json early = json::parse(Slurp(before)), late = json::parse(Slurp(after));
    EXPECT_FALSE(Active(early, "/Hele"));
    EXPECT_TRUE(Active(early, run.cutscene));
    EXPECT_TRUE(Active(late, "/Hele"));
    EXPECT_FALSE(Active(late, run.cutscene));
    EXPECT_TRUE(Active(late, "/Levels/Level" + std::to_string(run.level + 1)));

    const std::string heli = "/Helicopters/Helicopter" + std::to_string(run.helicopter);
    // There are two helicopters, 0 and 1, so this gives the index of the one not chosen.
    const std::string other = "/Helicopters/Helicopter" + std::to_string(1 - run.helicopter);
    EXPECT_TRUE(Active(late, heli));
    EXPECT_FALSE(Active(late, other));
    const json& at = (*Find(late, heli))["position"];
    const json& marker = (*Find(late, run.start))["position"];
    // Only x and z are compared with the marker; the height is left open.
    EXPECT_NEAR(at[0].get<double>(), marker[0].get<double>(), 0.01) << "standing on its start marker";
    EXPECT_NEAR(at[2].get<double>(), marker[2].get<double>(), 0.01);

    EXPECT_EQ(Warnings(early), std::vector<std::string>{}) << r.err;
    EXPECT_EQ(Warnings(late), std::vector<std::string>{}) << r.err;
  }
}

// Drives the panels by clicks on the real buttons, so it also covers the scene's links from button
// to handler. Everything up to the scene change happens during level 0's 15 s intro, which must
// block neither the pause nor the completion.
TEST(GameplaySceneTest, ThePanelButtonsReachTheManager) {
  TempDir dir;
  auto dump = [&](const char* name) { return (dir.path() / name).string(); };
  // Next is clicked at 2.2 s and changes the scene 3 s later, at about 5.2 s. The dumps at 5.1 s
  // and 5.3 s therefore show the loading display and the next level.
  const json script = json::array({
      {{"at", 1.0}, {"click", "/Canvas/PauseButton"}},
      {{"at", 1.1}, {"dump", dump("paused.json")}},
      {{"at", 1.2}, {"click", "/Canvas/PausePanel/Resume"}},
      {{"at", 1.3}, {"dump", dump("resumed.json")}},
      {{"at", 2.0}, {"call", "GameManger.Complete"}},
      {{"at", 2.2}, {"click", "/Canvas/CompletePanel/Next"}},
      {{"at", 5.1}, {"dump", dump("loading.json")}},
      {{"at", 5.3}, {"dump", dump("next.json")}},
  });
  std::ofstream(dir.path() / "script.json") << script.dump();
  const Outcome r = Rotorhawk(dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir",
                                           (dir.path() / "data").string(), "--script",
                                           (dir.path() / "script.json").string()});
  ASSERT_EQ(r.code, 0) << r.err;

  const json paused = json::parse(Slurp(dump("paused.json")));
  EXPECT_TRUE(Active(paused, "/Canvas/PausePanel"));
  EXPECT_EQ(paused["listenerVolume"], 0.0);
  EXPECT_FALSE(Active(json::parse(Slurp(dump("resumed.json"))), "/Canvas/PausePanel"));

  const json loading = json::parse(Slurp(dump("loading.json")));
  EXPECT_TRUE(Active(loading, "/Canvas/CompletePanel"));
  EXPECT_TRUE(Active(loading, "/Canvas/Loading"));
  EXPECT_EQ(loading["saved"]["Level0"], 1);
  EXPECT_EQ(loading["saved"]["Coin"], 800) << "the completion panel pays its reward";
  // Still the old index while the loading display is up: it moves on with the scene change, as the
  // next dump shows.
  EXPECT_EQ(loading["statics"]["LevelSelection.LevelNo"], 0);

  const json next = json::parse(Slurp(dump("next.json")));
  EXPECT_EQ(next["statics"]["LevelSelection.LevelNo"], 1);
  // Index 1 is the second level, whose object is "Level2".
  EXPECT_TRUE(Active(next, "/Levels/Level2"));
  EXPECT_FALSE(Active(next, "/Canvas/Loading"));
  EXPECT_EQ(Warnings(next), std::vector<std::string>{});
}
}  // namespace
