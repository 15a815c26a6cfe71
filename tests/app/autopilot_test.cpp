// The built-in pilot flies every level through the controls alone, to its ending.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

struct Flight {
  int level;
  bool onFoot;  // the level goes on with a fight on foot after the landing
  int seconds;  // the run: a won level's closing, or the first seconds on foot
};
void PrintTo(const Flight& f, std::ostream* os) { *os << "level " << f.level; }

class AutopilotTest : public ::testing::TestWithParam<Flight> {
 protected:
  TempDir dir;
};

TEST_P(AutopilotTest, FliesTheLevelToItsEnding) {
  const Flight f = GetParam();
  const std::string level = std::to_string(f.level);
  const ::Outcome out = Rotorhawk(
      dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                   "LevelSelection.LevelNo=" + level, "--set", "VehicleSelection._index=" + std::to_string(f.level % 2),
                   "--autopilot", "--seconds", std::to_string(f.seconds), "--dump", "end.json", "--record", "run.rhreplay"});
  ASSERT_EQ(out.code, 0) << out.err;
  const json end = json::parse(Slurp(dir.path() / "end.json"));
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
  if (f.onFoot) {
    // The flight part is done: landed, and the fight on foot has begun (its pilot is to come).
    EXPECT_TRUE(ActiveInDump(end, "/Ju"));
    EXPECT_FALSE(end["saved"].contains("Level" + level));
  } else {
    EXPECT_EQ(end["saved"]["Level" + level], 1);
    std::printf("%s", out.out.c_str());  // time taken, fuel and health left
    EXPECT_NE(out.out.find("autopilot: level " + level + " won at "), std::string::npos) << out.out;
  }
  // What it did went through the input: the recording plays the same flight without it.
  const ::Outcome replay = Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay", "--dump", "replayed.json"});
  ASSERT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(Slurp(dir.path() / "replayed.json"), Slurp(dir.path() / "end.json"));
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest,
                         ::testing::Values(Flight{0, true, 170}, Flight{1, false, 240}, Flight{2, true, 170},
                                           Flight{3, false, 240}, Flight{4, false, 240}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
}  // namespace
