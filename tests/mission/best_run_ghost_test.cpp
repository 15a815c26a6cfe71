// The best-run ghost: the path a completed ring route leaves in the saved data, and the
// translucent helicopter that flies it on the next attempt.
#include <gtest/gtest.h>

#include <algorithm>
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

// How far the ring's centre lies from the stretch flown between two samples, seen from above.
float GroundDistance(const GhostSample& a, const GhostSample& b, Vector3 ring) {
  const float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
  const float length2 = dx * dx + dz * dz;
  float t = length2 > 0 ? ((ring.x - a.position.x) * dx + (ring.z - a.position.z) * dz) / length2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(a.position.x + dx * t - ring.x, a.position.z + dz * t - ring.z);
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
  // The path passes through every ring near its centre (the lift holds it a few metres under the
  // hoop's middle, inside its volume) and ends at the finish's volume.
  for (const json& o : first["objects"]) {
    const std::string p = o["path"];
    if (p.rfind("/Levels/Level5/Checkpoints/", 0) != 0 || p.find('/', 27) != std::string::npos) continue;
    const Vector3 ring{o["position"][0], o["position"][1], o["position"][2]};
    if (o["name"] == "Finish") {
      // The finish's box is 40 x 40 x 30 m (corners 32 m from its centre), and the last
      // sample is up to one sample's travel before the pass.
      EXPECT_LT((path.back().position - ring).Magnitude(), 36) << p;
      continue;
    }
    // Measured to the line between samples: a fast pass can fall between two of them.
    float nearest = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) nearest = std::min(nearest, GroundDistance(path[i - 1], path[i], ring));
    EXPECT_LT(nearest, 6) << p << ": well inside the ring's 24 m opening";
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
