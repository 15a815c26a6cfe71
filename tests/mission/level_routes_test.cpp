// Every level flown by the game program from its start marker through its rings to its ending,
// steered by the committed scripts in scripts/ through the overlay and the keyboard axes only
// (tools/RoutePilot.cpp writes them when a route changes).
#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

const json* Find(const json& dump, const std::string& path) { return FindInDump(dump, path); }
bool Active(const json& dump, const std::string& path) { return ActiveInDump(dump, path); }
std::vector<std::string> Warnings(const json& dump) { return WarningsInDump(dump); }

// The rings of a level that are still there to pass, and whether the chain got to its finish.
std::vector<std::string> RingsLeft(const json& dump, const std::string& level) {
  std::vector<std::string> left;
  const std::string prefix = "/Levels/" + level + "/Checkpoints/Ring";
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
        o["activeSelf"].get<bool>())
      left.push_back(path);
  }
  return left;
}

// A field of the first component of `type` on the object at `path`.
json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
  const json* o = Find(dump, path);
  if (o)
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["fields"][field];
  ADD_FAILURE() << "no " << type << "." << field << " on " << path;
  return nullptr;
}

struct Route {
  int level;
  double intro;  // seconds until the helicopter phase
  // After the script's last step (hands off, the helicopter is down): a look between the
  // finish and the ending, and the end of the run.
  double middleAfter, endAfter;
};
void PrintTo(const Route& r, std::ostream* os) { *os << "level " << r.level; }

class LevelRouteTest : public ::testing::TestWithParam<Route> {
 protected:
  // Plays the committed script with dumps added at `middle` and at the end.
  void Fly(const Route& r) {
    const std::string file = std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/scripts/level" +
                             std::to_string(r.level) + ".json";
    json script = json::parse(Slurp(file));
    ASSERT_TRUE(script.is_array()) << file;
    for (const json& step : script) {
      // The fire buttons of the overlay reach these handlers; nothing else is called.
      const bool fire = step.contains("call") &&
                        step["call"].get<std::string>().rfind("GameCanvas.Click_Button_", 0) == 0;
      const bool input = step.contains("slider") || step.contains("axis") || step.contains("key") || fire;
      EXPECT_TRUE(input) << "the route steers through the overlay and the keyboard only: " << step.dump();
      if (step.contains("slider")) {
        EXPECT_EQ(step["slider"], "/Hele/Hele_ui/slider_Propeller");
      }
      EXPECT_GT(step["at"].get<double>(), r.intro) << "nothing steers before the helicopter phase";
    }
    ASSERT_FALSE(script.empty());
    const double down = script.back()["at"].get<double>();
    const auto mid = dir.path() / "middle.json", last = dir.path() / "end.json";
    script.push_back({{"at", down + r.middleAfter}, {"dump", mid.string()}});
    std::ofstream(dir.path() / "script.json") << script.dump();
    const Outcome out = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(),
                     "--set", "LevelSelection.LevelNo=" + std::to_string(r.level), "--set",
                     "VehicleSelection._index=" + std::to_string(r.level % 2), "--script",
                     (dir.path() / "script.json").string(), "--seconds", std::to_string(down + r.endAfter),
                     "--dump", last.string()});
    ASSERT_EQ(out.code, 0) << out.err;
    middle = json::parse(Slurp(mid));
    end = json::parse(Slurp(last));
  }

  TempDir dir;
  json middle, end;
};

TEST_P(LevelRouteTest, TheScriptFliesEveryRingToTheFinishAndTheLevelsEnding) {
  const Route r = GetParam();
  ASSERT_NO_FATAL_FAILURE(Fly(r));
  const std::string level = "Level" + std::to_string(r.level + 1);
  const std::string heli = "/Helicopters/Helicopter" + std::to_string(r.level % 2);
  const std::string finish = "/Levels/" + level + "/Checkpoints/Finish";

  EXPECT_EQ(RingsLeft(middle, level), std::vector<std::string>{}) << "every ring passed by the finish";
  // The pickups lie on the route: flying it collects every one of them.
  for (const json& o : middle["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("/Hele/Combat/" + level + "/", 0) == 0 && path.find("Pickup") != std::string::npos &&
        path.find('/', 14 + level.size()) == std::string::npos)
      ADD_FAILURE() << path << " is still there";
  }
  EXPECT_EQ(Warnings(end), std::vector<std::string>{});
  const json& saved = end["saved"];
  switch (r.level) {
    case 0:
    case 2: {
      EXPECT_FALSE(Active(middle, finish)) << "the landing step switches the finish off";
      EXPECT_TRUE(Active(end, "/Ju")) << "the on-foot fight has begun";
      EXPECT_TRUE(Active(end, "/Canvas/Hud"));
      EXPECT_FALSE(Active(end, heli)) << "the helicopter is left behind";
      EXPECT_FALSE(Active(end, "/Hele/Hele_ui"));
      const json& walker = (*Find(end, "/Ju/Walker"))["position"];
      const json& start = (*Find(end, r.level == 0 ? "/Markers/OnFootStart1" : "/Markers/OnFootStart3"))["position"];
      // Put on its marker, then down on the ground under it.
      EXPECT_EQ(walker[0], start[0]);
      EXPECT_EQ(walker[2], start[2]);
      EXPECT_LE(walker[1].get<double>(), start[1].get<double>());
      EXPECT_FALSE(saved.contains("Level" + std::to_string(r.level))) << "won on foot, not yet";
      break;
    }
    case 1:
      EXPECT_TRUE(Active(middle, finish)) << "the finish keeps its volume";
      EXPECT_FALSE(Active(middle, finish + "/Gate"));
      EXPECT_FALSE(Active(middle, finish + "/Flag"));
      EXPECT_FALSE(Active(middle, "/Hele"));
      EXPECT_TRUE(Active(middle, "/Cutscenes/Cut2"));
      EXPECT_FALSE(middle["saved"].contains("Level1")) << "not before the closing cutscene has run";
      EXPECT_FALSE(Active(end, "/Cutscenes/Cut2"));
      EXPECT_EQ(saved["Level1"], 1);
      break;
    default: {
      const std::string closing = r.level == 3 ? "/Cutscenes/Cut5" : "/Cutscenes/Cut7";
      EXPECT_FALSE(Active(middle, finish));
      EXPECT_TRUE(Active(middle, closing));
      EXPECT_EQ(Field(middle, "/Hele/Hele_ui/slider_Propeller", "Slider", "value"), 52);
      EXPECT_EQ(Field(middle, heli, "Rigidbody", "isKinematic"), true);
      EXPECT_FALSE(middle["saved"].contains("Level" + std::to_string(r.level)));
      EXPECT_EQ(Active(end, closing), r.level == 3) << "level 3 leaves its cutscene on";
      EXPECT_EQ(saved["Level" + std::to_string(r.level)], 1);
      EXPECT_TRUE(Active(end, "/Canvas/CompletePanel"));
      break;
    }
  }
}

// The on-foot levels hand over as soon as the helicopter is down; level 1 then plays 21 s of
// cutscene and 3 s of victory; levels 3 and 4 close 6 s after the landing.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRouteTest,
                         ::testing::Values(Route{0, 15, 1.5, 4}, Route{1, 22, 10, 26}, Route{2, 22, 1.5, 4},
                                           Route{3, 15.22, 2.5, 9}, Route{4, 6.42, 2.5, 9}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
}  // namespace
