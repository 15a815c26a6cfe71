// The fights on the level routes, played by the game program from the committed route scripts
// (the player steers and fires through the overlay and the keyboard only): on level 0 the
// pickups refill, homing missiles burst a unit apart and it leaves the radar; on the last
// level the units' missiles hit the helicopter, which flies on to its landing.
#include <nlohmann/json.hpp>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
  if (const json* o = FindInDump(dump, path))
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["fields"][field];
  return nullptr;
}

bool OnRadar(const json& dump, const std::string& path) {
  for (const json& entry : Field(dump, "/Hele/Hele_ui/Radar/RadarCamera", "RadarSystem", "TargetList"))
    if (entry["Object"] == path) return true;
  return false;
}

class RouteFightTest : public ::testing::Test {
 protected:
  // Plays the route script of `level` with a dump every `every` seconds from `from` to its end.
  void Play(int level, double from, double every) {
    json script = json::parse(
        Slurp(std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/scripts/level" + std::to_string(level) + ".json"));
    ASSERT_TRUE(script.is_array() && !script.empty());
    const double end = script.back()["at"].get<double>() + 1;
    for (double t = from; t < end; t += every) {
      times.push_back(t);
      script.push_back({{"at", t}, {"dump", (dir.path() / ("at" + std::to_string(times.size()) + ".json")).string()}});
    }
    std::ofstream(dir.path() / "script.json") << script.dump();
    const Outcome out = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                     "LevelSelection.LevelNo=" + std::to_string(level), "--set",
                     "VehicleSelection._index=" + std::to_string(level % 2), "--script",
                     (dir.path() / "script.json").string(), "--seconds", std::to_string(end)});
    ASSERT_EQ(out.code, 0) << out.err;
    for (size_t i = 1; i <= times.size(); ++i)
      dumps.push_back(json::parse(Slurp(dir.path() / ("at" + std::to_string(i) + ".json"))));
  }
  // The first dump at or after `from` in which `seen` holds; dumps.size() when none.
  template <typename F>
  size_t First(F seen, size_t from = 0) const {
    for (size_t i = from; i < dumps.size(); ++i)
      if (seen(dumps[i])) return i;
    return dumps.size();
  }
  TempDir dir;
  std::vector<double> times;
  std::vector<json> dumps;
};

TEST_F(RouteFightTest, OnTheFirstLevelPickupsRefillAndMissilesBurstAUnitApart) {
  const std::string heli = "/Helicopters/Helicopter0", level = "/Hele/Combat/Level1";
  const std::string fuel = level + "/FuelPickup", ammo = level + "/AmmoPickup", unit = level + "/Enemy1";
  ASSERT_NO_FATAL_FAILURE(Play(0, 15.5, 2));
  const json& start = dumps.front();
  ASSERT_NE(FindInDump(start, fuel), nullptr);
  ASSERT_NE(FindInDump(start, ammo), nullptr);
  EXPECT_TRUE(OnRadar(start, fuel));
  EXPECT_EQ(Field(start, heli, "GunController", "Ammo_Missile"), 20);
  EXPECT_EQ(Field(start, unit, "EnemyAI", "Health"), 50);
  EXPECT_TRUE(OnRadar(start, unit));

  // Six missiles picked up on the way, then some fired.
  const size_t armed = First([&](const json& d) { return FindInDump(d, ammo) == nullptr; });
  ASSERT_LT(armed, dumps.size()) << "the ammunition pickup is collected";
  const int fired = Field(dumps[armed], heli, "GunController", "Missile_Firing_Point_Index");
  EXPECT_EQ(Field(dumps[armed], heli, "GunController", "Ammo_Missile"), 20 + 6 - fired);

  // The tank only ever goes down in flight, except where the fuel pickup is flown through.
  const size_t refuelled = First([&](const json& d) { return FindInDump(d, fuel) == nullptr; });
  ASSERT_LT(refuelled, dumps.size()) << "the fuel pickup is collected";
  ASSERT_GT(refuelled, 0u);
  const auto tank = [&](size_t i) { return Field(dumps[i], heli + "/Tank", "Gasoline", "CurrentFuel").get<double>(); };
  EXPECT_GT(tank(refuelled), tank(refuelled - 1));
  EXPECT_LT(tank(refuelled - 1), tank(0));

  // The missiles burst the unit apart; it leaves the radar at once and is gone 6 s later.
  const size_t burst = First([&](const json& d) { return Field(d, unit, "EnemyAI", "isExploded") == true; });
  ASSERT_LT(burst, dumps.size()) << "the unit is shot down";
  const json& b = dumps[burst];
  EXPECT_LE(Field(b, unit, "EnemyAI", "Health").get<int>(), 0);
  EXPECT_FALSE(OnRadar(b, unit));
  EXPECT_EQ(Field(b, unit + "/Hull", "Rigidbody", "isKinematic"), false);
  EXPECT_EQ(Field(b, unit + "/Hull", "Rigidbody", "useGravity"), true);
  EXPECT_EQ(Field(b, unit, "BoxCollider", "isTrigger"), true);
  EXPECT_FALSE((*FindInDump(b, unit + "/Pointer"))["activeSelf"].get<bool>());
  const size_t gone = First([&](const json& d) { return FindInDump(d, unit) == nullptr; }, burst);
  ASSERT_LT(gone, dumps.size());
  EXPECT_GE(times[gone] - times[burst], 4.0);
  EXPECT_LE(times[gone] - times[burst], 8.0);
  EXPECT_EQ(WarningsInDump(dumps.back()), std::vector<std::string>{});
}

TEST_F(RouteFightTest, OnTheLastLevelTheUnitsMissilesHitTheHelicopterWhichFliesOn) {
  const std::string heli = "/Helicopters/Helicopter0";
  ASSERT_NO_FATAL_FAILURE(Play(4, 7, 5));
  double last = 100;
  for (const json& d : dumps) {
    const json h = Field(d, heli, "HelicopterController", "Health");
    if (h.is_null()) break;  // landed: the closing has begun
    const double now = h.get<double>();
    EXPECT_LE(now, last) << "nothing heals";
    EXPECT_EQ(std::fmod(100 - now, 10.0), 0.0) << "ten per enemy missile";
    last = now;
  }
  EXPECT_LT(last, 100.0) << "hit on the way";
  EXPECT_GT(last, 0.0) << "and still flying";
  EXPECT_EQ(WarningsInDump(dumps.back()), std::vector<std::string>{});
}
}  // namespace
