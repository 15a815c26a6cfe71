// The built-in pilot plays every level through the controls alone, to its win: the flight,
// and on the first and the third level the fight on foot after the landing.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

struct Flight {
  int level;
  bool onFoot;  // the level goes on with a fight on foot after the landing
};
void PrintTo(const Flight& f, std::ostream* os) { *os << "level " << f.level; }

class AutopilotTest : public ::testing::TestWithParam<Flight> {
 protected:
  TempDir dir;
};

TEST_P(AutopilotTest, PlaysTheLevelToItsWin) {
  const Flight f = GetParam();
  const std::string level = std::to_string(f.level);
  const ::Outcome out = Rotorhawk(
      dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                   "LevelSelection.LevelNo=" + level, "--set", "VehicleSelection._index=" + std::to_string(f.level % 2),
                   "--autopilot", "--seconds", "240", "--dump", "end.json", "--record", "run.rhreplay"});
  ASSERT_EQ(out.code, 0) << out.err;
  const json end = json::parse(Slurp(dir.path() / "end.json"));
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
  EXPECT_EQ(end["saved"]["Level" + level], 1);
  EXPECT_TRUE(ActiveInDump(end, "/Canvas/CompletePanel"));
  EXPECT_FALSE(ActiveInDump(end, "/Canvas/FailPanel"));
  std::printf("%s", out.out.c_str());  // time taken, fuel and health left
  EXPECT_NE(out.out.find("autopilot: level " + level + " won at "), std::string::npos) << out.out;
  // The walker's part: how long it fought, and the health it kept.
  EXPECT_EQ(out.out.find("; on foot from ") != std::string::npos, f.onFoot) << out.out;
  if (f.onFoot) {
    EXPECT_TRUE(ActiveInDump(end, "/Ju"));
  }
  // What it did went through the input: the recording plays the same flight without it.
  const ::Outcome replay = Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay", "--dump", "replayed.json"});
  ASSERT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(Slurp(dir.path() / "replayed.json"), Slurp(dir.path() / "end.json"));
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest,
                         ::testing::Values(Flight{0, true}, Flight{1, false}, Flight{2, true}, Flight{3, false},
                                           Flight{4, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Another seed plays the fights on foot out otherwise (where the shots of both sides stray):
// the pilot wins them by how it fights, not by the luck of one seed.
struct Seeded {
  int level;
  int seed;
};
void PrintTo(const Seeded& s, std::ostream* os) { *os << "level " << s.level << ", seed " << s.seed; }

class AutopilotSeedTest : public ::testing::TestWithParam<Seeded> {
 protected:
  TempDir dir;
};

TEST_P(AutopilotSeedTest, WinsTheFightOnFootWhateverTheSeed) {
  const Seeded s = GetParam();
  const std::string level = std::to_string(s.level);
  const ::Outcome out = Rotorhawk(
      dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                   "LevelSelection.LevelNo=" + level, "--seed", std::to_string(s.seed), "--autopilot", "--seconds",
                   "240", "--dump", "end.json"});
  ASSERT_EQ(out.code, 0) << out.err;
  const json end = json::parse(Slurp(dir.path() / "end.json"));
  EXPECT_EQ(end["saved"]["Level" + level], 1);
  EXPECT_FALSE(ActiveInDump(end, "/Canvas/FailPanel"));
  const size_t onFoot = out.out.find("; on foot from ");
  ASSERT_NE(onFoot, std::string::npos) << out.out;
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
  // Won with a margin, not by a hair: the walker keeps most of its health.
  const size_t health = out.out.find("health ", onFoot);
  ASSERT_NE(health, std::string::npos) << out.out;
  EXPECT_GE(std::stoi(out.out.substr(health + 7)), 50) << out.out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSeedTest,
                         // Level 0's seeds 11, 128 and 139 once walked it into the enemy group.
                         ::testing::Values(Seeded{0, 5}, Seeded{0, 6}, Seeded{0, 11}, Seeded{0, 128}, Seeded{0, 139},
                                           Seeded{2, 2}, Seeded{2, 5}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
                         });
}  // namespace
