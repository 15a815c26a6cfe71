// A real fight on level 0, played by the game program from the committed script: the player,
// steering and firing through the overlay and the keyboard axes only, picks up fuel and missiles,
// destroys the first enemy unit with homing missiles, turns off the route toward the second one
// and is hit by its missile.
#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

const std::string kHeli = "/Helicopters/Helicopter0";
const std::string kLevel = "/Hele/Combat/Level1";
const std::string kEnemy = kLevel + "/Enemy0";

const json* Find(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
  if (const json* o = Find(dump, path))
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["fields"][field];
  ADD_FAILURE() << "no " << type << "." << field << " on " << path;
  return nullptr;
}

bool OnRadar(const json& dump, const std::string& path) {
  for (const json& entry : Field(dump, "/Hele/Hele_ui/Radar/RadarCamera", "RadarSystem", "TargetList"))
    if (entry["Object"] == path) return true;
  return false;
}

class Level0FightTest : public ::testing::Test {
 protected:
  // Dumps at the given times and at the end, by time.
  void Play(const std::vector<double>& at, double end) {
    json script = json::parse(Slurp(std::string(ROTORHAWK_TEST_FIXTURES) + "/combat/scripts/level0_fight.json"));
    ASSERT_TRUE(script.is_array());
    for (const json& step : script) {
      const bool input = step.contains("slider") || step.contains("axis") ||
                         (step.contains("call") && step["call"].get<std::string>().rfind("GameCanvas.Click_Button_", 0) == 0);
      EXPECT_TRUE(input) << "the player acts through the overlay and the keyboard only: " << step.dump();
    }
    for (double t : at)
      script.push_back({{"at", t}, {"dump", (dir.path() / ("at" + std::to_string(t) + ".json")).string()}});
    std::ofstream(dir.path() / "script.json") << script.dump();
    const auto last = dir.path() / "end.json";
    const Outcome out = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                     "LevelSelection.LevelNo=0", "--set", "VehicleSelection._index=0", "--script",
                     (dir.path() / "script.json").string(), "--seconds", std::to_string(end), "--dump", last.string()});
    ASSERT_EQ(out.code, 0) << out.err;
    for (double t : at) dumps.push_back(json::parse(Slurp(dir.path() / ("at" + std::to_string(t) + ".json"))));
    dumps.push_back(json::parse(Slurp(last)));
  }
  TempDir dir;
  std::vector<json> dumps;
};

TEST_F(Level0FightTest, PickupsAMissileKillAndAHitFromAnEnemyMissile) {
  ASSERT_NO_FATAL_FAILURE(Play({23, 29, 32, 34.95, 36.05}, 42));
  const json &before = dumps[0], &armed = dumps[1], &burst = dumps[2], &dying = dumps[3], &gone = dumps[4],
             &end = dumps[5];

  // Both pickups lie ahead on the route at first, and are gone once flown through.
  ASSERT_NE(Find(before, kLevel + "/FuelPickup"), nullptr);
  ASSERT_NE(Find(before, kLevel + "/AmmoPickup"), nullptr);
  EXPECT_TRUE(OnRadar(before, kLevel + "/FuelPickup"));
  EXPECT_EQ(Field(before, kHeli, "GunController", "Ammo_Missile"), 20);
  EXPECT_EQ(Find(armed, kLevel + "/FuelPickup"), nullptr);
  EXPECT_EQ(Find(armed, kLevel + "/AmmoPickup"), nullptr);
  EXPECT_GT(Field(armed, kHeli + "/Tank", "Gasoline", "CurrentFuel").get<double>(),
            Field(before, kHeli + "/Tank", "Gasoline", "CurrentFuel").get<double>())
      << "the fuel pickup refilled the tank";
  const int fired = Field(armed, kHeli, "GunController", "Missile_Firing_Point_Index");
  EXPECT_GE(fired, 1);
  EXPECT_EQ(Field(armed, kHeli, "GunController", "Ammo_Missile"), 20 + 6 - fired) << "six missiles picked up";

  // The missiles burst the first unit apart; it leaves the radar at once.
  EXPECT_EQ(Field(before, kEnemy, "EnemyAI", "Health"), 50);
  EXPECT_TRUE(OnRadar(before, kEnemy));
  EXPECT_TRUE(Field(burst, kEnemy, "EnemyAI", "isExploded").get<bool>());
  EXPECT_LE(Field(burst, kEnemy, "EnemyAI", "Health").get<int>(), 0);
  EXPECT_FALSE(OnRadar(burst, kEnemy));
  EXPECT_EQ(Field(burst, kEnemy + "/Hull", "Rigidbody", "isKinematic"), false);
  EXPECT_EQ(Field(burst, kEnemy + "/Hull", "Rigidbody", "useGravity"), true);
  EXPECT_EQ(Field(burst, kEnemy, "BoxCollider", "isTrigger"), true);
  EXPECT_FALSE((*Find(burst, kEnemy + "/Pointer"))["activeSelf"].get<bool>());
  // Gone 6 seconds after it burst, which was between the 29th and the 30th second.
  EXPECT_NE(Find(dying, kEnemy), nullptr);
  EXPECT_EQ(Find(gone, kEnemy), nullptr);
  EXPECT_TRUE(OnRadar(gone, kLevel + "/Enemy1"));

  // The second unit's missile hits the helicopter, which flies on.
  EXPECT_EQ(Field(dying, kHeli, "HelicopterController", "Health"), 100.0);
  EXPECT_LT(Field(end, kHeli, "HelicopterController", "Health").get<double>(), 100.0);
  EXPECT_GT(Field(end, kHeli, "HelicopterController", "Health").get<double>(), 0.0);
  for (const json& line : end["log"]) EXPECT_NE(line.get<std::string>().rfind("warning:", 0), 0u) << line;
}
}  // namespace
