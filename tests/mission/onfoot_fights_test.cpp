// The on-foot fights of levels 0 and 2, played by the game program: each level's route script
// flies and lands, then its fight script, input only (the axes, the look and the fire key),
// wins the fight. A player who walks into the open and stands there dies and fails.
#include <nlohmann/json.hpp>

#include <fstream>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

std::string Scripts() { return std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/scripts/"; }

json Fields(const json& dump, const std::string& path, const std::string& type) {
  if (const json* o = FindInDump(dump, path))
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["fields"];
  ADD_FAILURE() << "no " << type << " on " << path;
  return json::object();
}

class OnFootFightTest : public ::testing::Test {
 protected:
  // The route script, then `fight`, in one run lasting `after` seconds beyond the route's end.
  json Play(int level, const std::string& fight, double after) {
    const std::string route = Scripts() + "level" + std::to_string(level) + ".json";
    const double seconds = json::parse(Slurp(route)).back()["at"].get<double>() + after;
    const json steps = json::parse(Slurp(Scripts() + fight));
    EXPECT_TRUE(steps.is_array());
    for (const json& step : steps) {
      const bool input = step.contains("axis") || step.contains("key");
      EXPECT_TRUE(input) << "the fight is played through input only: " << step.dump();
    }
    // A look as the fight script's first step applies: the landing must have handed over.
    const auto start = dir.path() / "start.json", end = dir.path() / "end.json";
    json played = steps;
    played.push_back({{"at", steps.at(0)["at"]}, {"dump", start.string()}});
    std::ofstream(dir.path() / "fight.json") << played.dump();
    const Outcome out = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(),
                     "--set", "LevelSelection.LevelNo=" + std::to_string(level), "--set",
                     "VehicleSelection._index=" + std::to_string(level % 2), "--script",
                     route, "--script", (dir.path() / "fight.json").string(),
                     "--seconds", std::to_string(seconds), "--dump", end.string()});
    EXPECT_EQ(out.code, 0) << out.err;
    EXPECT_TRUE(ActiveInDump(json::parse(Slurp(start)), "/Ju"))
        << "the route script ended before the on-foot phase began; record the fight again "
           "(tools/record_onfoot_fight.py)";
    return json::parse(Slurp(end));
  }
  TempDir dir;
};

struct Fight {
  int level;
  const char* arena;
};
class OnFootWinTest : public OnFootFightTest, public ::testing::WithParamInterface<Fight> {};
void PrintTo(const Fight& f, std::ostream* os) { *os << "level " << f.level; }

TEST_P(OnFootWinTest, TheFightScriptWinsTheLevelOnFoot) {
  const Fight f = GetParam();
  const std::string fight = "level" + std::to_string(f.level) + "_onfoot.json";
  // The fight's last step, with time for the victory to show.
  const json end = Play(f.level, fight, json::parse(Slurp(Scripts() + fight)).back()["at"].get<double>() + 10);
  EXPECT_EQ(end["saved"]["Level" + std::to_string(f.level)], 1);
  EXPECT_TRUE(ActiveInDump(end, "/Canvas/CompletePanel"));
  EXPECT_FALSE(ActiveInDump(end, "/Canvas/FailPanel"));
  EXPECT_FALSE(ActiveInDump(end, "/Ju/OnFootCanvas/juui")) << "the overlay goes once the fight is won";
  EXPECT_GT(Fields(end, "/Ju/Walker", "CharacterHealth")["health"].get<double>(), 0);
  // Cleared by the kill counter; a fifth kill during the victory counts from 0 again.
  EXPECT_LE(Fields(end, "/GameManager", "GameManger")["COUNT"].get<int>(), 1);
  // Every enemy left standing is switched off; the dead ones are gone.
  int gone = 0;
  for (int i = 1; i <= 5; ++i) {
    const std::string path = std::string("/Ju/") + f.arena + "/Enemy" + std::to_string(i);
    if (const json* e = FindInDump(end, path))
      EXPECT_FALSE((*e)["activeSelf"].get<bool>()) << path;
    else
      ++gone;
  }
  EXPECT_GE(gone, 4);
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Levels, OnFootWinTest, ::testing::Values(Fight{0, "Arena1"}, Fight{2, "Arena3"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(OnFootFightTest, StandingStillInTheOpenTheWalkerDiesAndTheFailurePanelOpens) {
  const json end = Play(0, "level0_onfoot_stand.json", 45);
  EXPECT_TRUE(ActiveInDump(end, "/Canvas/FailPanel"));
  EXPECT_FALSE(ActiveInDump(end, "/Canvas/CompletePanel"));
  EXPECT_EQ(Fields(end, "/Ju/Walker", "CharacterHealth")["dead"], true);
  EXPECT_FALSE(end["saved"].contains("Level0"));
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
}
}  // namespace
