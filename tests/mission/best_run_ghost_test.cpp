// The best-run ghost: the path a completed ring route leaves in the saved data, and the
// translucent helicopter that flies it on the next attempt.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "mission/BestRunGhost.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

TEST(BestRunGhostText, RoundTripsAndRefusesWhatIsNotAPath) {
  const std::vector<GhostSample> path = {{0, {1, 2, 3}, 90}, {0.1f, {1.5f, 2, 3.25f}, -45.5f}};
  std::vector<GhostSample> back;
  ASSERT_TRUE(BestRunGhost::Decode(BestRunGhost::Encode(path), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_FLOAT_EQ(back[1].t, 0.1f);
  EXPECT_FLOAT_EQ(back[1].position.z, 3.25f);
  EXPECT_FLOAT_EQ(back[1].yaw, -45.5f);
  for (const char* bad : {"", "1 2 3;", "a b c d e;", "1 2 3 4 5", "1 0 0 0 0;0 0 0 0 0;", "nan 0 0 0 0;",
                          "0 0 0 0 0;junk"}) {
    back = {{}};
    EXPECT_FALSE(BestRunGhost::Decode(bad, back)) << bad;
    EXPECT_TRUE(back.empty()) << bad;
  }
}

class BestRunGhostTest : public ::testing::Test {
 protected:
  json Fly(double seconds, const std::string& dump) {
    const ::Outcome out = Rotorhawk(dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", data(), "--set",
                                                 "LevelSelection.LevelNo=4", "--autopilot", "--seconds",
                                                 std::to_string(seconds), "--dump", dump});
    EXPECT_EQ(out.code, 0) << out.err;
    const size_t won = out.out.find(" won at ");
    wonAt = won == std::string::npos ? -1 : std::stod(out.out.substr(won + 8));
    return json::parse(Slurp(dir.path() / dump));
  }
  std::string data() const { return (dir.path() / "data").string(); }
  TempDir dir;
  double wonAt = -1;  // the last flight's win, as the autopilot reports it
};

TEST_F(BestRunGhostTest, ACompletedRouteIsKeptAndFlownAgainBesideTheHelicopter) {
  // A slower flight kept from before gives way.
  ASSERT_EQ(Rotorhawk(dir.path(), {"--saved", "--data-dir", data(), "--put-text", "Ghost4=0 0 0 0 0;1000 0 0 0 0;"}).code, 0);
  const json first = Fly(240, "first.json");
  ASSERT_EQ(first["saved"]["Level4"], 1);
  ASSERT_GT(wonAt, 0);
  std::vector<GhostSample> path;
  ASSERT_TRUE(BestRunGhost::Decode(first["saved"]["Ghost4"].get<std::string>(), path));
  ASSERT_GT(path.size(), 100u);
  EXPECT_EQ(path.front().t, 0) << "from take-off";
  EXPECT_NEAR(path[1].t - path[0].t, BestRunGhost::kSampleSeconds, 0.02);
  EXPECT_LT(path.back().t, wonAt - 6.42) << "no longer than the flight after the intro";
  // The path passes over every ring's centre (the lift holds it a few metres under the
  // hoop's middle, inside its volume) and ends at the finish's volume.
  for (const json& o : first["objects"]) {
    const std::string p = o["path"];
    if (p.rfind("/Levels/Level5/Checkpoints/", 0) != 0 || p.find('/', 27) != std::string::npos) continue;
    const Vector3 ring{o["position"][0], o["position"][1], o["position"][2]};
    if (o["name"] == "Finish") {
      EXPECT_LT((path.back().position - ring).Magnitude(), 25) << p;
      continue;
    }
    float nearest = 1e9f;
    for (const GhostSample& s : path) nearest = std::min(nearest, std::hypot(s.position.x - ring.x, s.position.z - ring.z));
    EXPECT_LT(nearest, 3) << p;
  }
  EXPECT_FALSE(ActiveInDump(first, "/Ghost/GhostHelicopter")) << "no ghost when the route is done";

  // The same flight again: the ghost keeps pace with it, and the kept path (not beaten) stays.
  const json second = Fly(20, "second.json");
  ASSERT_TRUE(ActiveInDump(second, "/Ghost/GhostHelicopter"));
  const json& ghost = (*FindInDump(second, "/Ghost/GhostHelicopter"))["position"];
  const json& heli = (*FindInDump(second, "/Helicopters/Helicopter0"))["position"];
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ghost[i].get<double>(), heli[i].get<double>(), 1.0) << i;
  EXPECT_EQ(second["saved"]["Ghost4"], first["saved"]["Ghost4"]);

  ASSERT_EQ(Rotorhawk(dir.path(), {"--saved", "--data-dir", data(), "--put-int", "GhostHidden=1"}).code, 0);
  EXPECT_FALSE(ActiveInDump(Fly(20, "hidden.json"), "/Ghost/GhostHelicopter")) << "hidden by the player";
}
}  // namespace
