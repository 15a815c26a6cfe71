// The whole campaign played by the autopilot (flights and fights on foot) again and again in
// one process: memory holds steady, no transform or body goes non-finite, and no warning
// appears that the first rounds did not already give. Short by default; ROTORHAWK_SOAK=long
// plays at least an hour of game time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>

#include "autopilot/Autopilot.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
constexpr int kLevels = 5;
constexpr double kSecondsPerLevel = 240;  // the longest mission is won in about 180 s
constexpr double kFrame = 1.0 / 60;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first object whose transform or body is not finite, or "".
std::string NonFinite(Scene& scene) {
  for (GameObject* o : scene.AllObjects()) {
    const Transform* t = o->transform();
    const Quaternion q = t->rotation();
    if (!Finite(t->position()) || !Finite(t->localScale()) || !std::isfinite(q.x + q.y + q.z + q.w)) return o->name;
    if (const Rigidbody* b = o->GetComponent<Rigidbody>(); b && (!Finite(b->velocity()) || !Finite(b->angularVelocity())))
      return o->name + " (body)";
  }
  return {};
}

TEST(Soak, TheCampaignFlownOverAndOverKeepsItsMemoryItsNumbersAndItsWarnings) {
  const char* mode = std::getenv("ROTORHAWK_SOAK");
  const bool longRun = mode && std::string(mode) == "long";
  // The heap settles over the first three rounds (navigation meshes are built and dropped on
  // every level, and their pools find their size); after that it holds still, so the
  // comparison starts from the third round's end.
  constexpr int kSettleRounds = 3;
  const int rounds = longRun ? static_cast<int>(std::ceil(3600 / (kLevels * kSecondsPerLevel))) + kSettleRounds
                             : kSettleRounds + 1;
  TempDir dir;
  PlatformConfig config;
  config.dataDir = (dir.path() / "data").string();
  Platform platform(config);
  Autopilot pilot;
  platform.input().AddSource(&pilot);
  Log::SetEcho(false);

  std::set<std::string> firstWarnings, laterWarnings;
  long afterFirst = 0;
  double gameSeconds = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (int level = 0; level < kLevels; ++level) {
      ASSERT_EQ(ProcessValues::Set("LevelSelection.LevelNo", std::to_string(level)), "");
      ASSERT_EQ(ProcessValues::Set("VehicleSelection._index", std::to_string(level % 2)), "");
      const std::string won = "Level" + std::to_string(level);
      PlayerPrefs::SetInt(won, 0);  // each round wins it again
      ASSERT_TRUE(platform.runtime().LoadSceneNow("Gameplay"));
      for (int f = 0; f < static_cast<int>(kSecondsPerLevel / kFrame); ++f) platform.runtime().Frame(kFrame);
      gameSeconds += kSecondsPerLevel;
      const std::string bad = NonFinite(platform.runtime().scene());
      ASSERT_EQ(bad, "") << "round " << round << ", level " << level;
      // Won, with the fight on foot where the level has one.
      EXPECT_EQ(PlayerPrefs::GetInt(won), 1) << "round " << round << ", level " << level;
    }
    for (const std::string& line : Log::Lines())
      if (line.rfind("warning:", 0) == 0) (round < kSettleRounds ? firstWarnings : laterWarnings).insert(line);
    Log::Clear();  // the log keeps many lines; a soak must not measure them
    if (round == kSettleRounds - 1) afterFirst = ResidentKb();
  }
  const long atEnd = ResidentKb();
  Log::SetEcho(true);
  platform.input().RemoveSource(&pilot);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: %d rounds, %.2f game hours in %.1f s; resident %ld kB once settled, %ld kB at the end\n",
              rounds, gameSeconds / 3600, wall, afterFirst, atEnd);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's quarantine holds freed memory on purpose
  EXPECT_LE(std::labs(atEnd - afterFirst), afterFirst / 100) << "within 1 %";
#endif
  for (const std::string& w : laterWarnings) EXPECT_TRUE(firstWarnings.count(w)) << "new after the first round: " << w;
}
}  // namespace
