// The autopilot on foot, in the first level's arena: hurt under fire, the walker gets behind
// scenery that hides it from the one shooting at it.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/EnemyCharacterAI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
constexpr double kFrame = 1.0 / 60;

class OnFootPilotTest : public ::testing::Test {
 protected:
  OnFootPilotTest() : platform(Config()) {
    Log::SetEcho(false);
    platform.input().AddSource(&pilot);
  }
  ~OnFootPilotTest() override {
    platform.input().RemoveSource(&pilot);
    Log::SetEcho(true);
  }
  PlatformConfig Config() {
    PlatformConfig c;
    c.dataDir = (dir.path() / "data").string();
    return c;
  }
  Scene& scene() { return platform.runtime().scene(); }
  // Frames until `done` holds, for at most `seconds`; whether it did.
  template <typename F>
  bool RunUntil(double seconds, F done) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      platform.runtime().Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  // The enemy with the walker in its sights, if any.
  const EnemyCharacterAI* Shooter() {
    GameObject* arena = scene().FindByPath("/Ju/Arena1");
    if (!arena || !arena->activeInHierarchy()) return nullptr;
    for (Transform* c : arena->transform()->children())
      if (const auto* ai = c->gameObject()->GetComponent<EnemyCharacterAI>(); ai && ai->aiming() && ai->seesPlayer())
        return ai;
    return nullptr;
  }

  TempDir dir;
  Platform platform;
  Autopilot pilot;
};

TEST_F(OnFootPilotTest, HurtUnderFireTheWalkerGetsOutOfTheShootersSightBehindScenery) {
  ASSERT_EQ(ProcessValues::Set("LevelSelection.LevelNo", "0"), "");
  ASSERT_TRUE(platform.runtime().LoadSceneNow("Gameplay"));
  ASSERT_TRUE(RunUntil(200, [&] { return Shooter() != nullptr; })) << "no enemy ever fired at the walker";
  const Transform* shooter = Shooter()->transform();
  GameObject* walker = scene().FindByPath("/Ju/Walker");
  ASSERT_NE(walker, nullptr);
  CharacterHealth* health = walker->GetComponent<CharacterHealth>();
  health->TakeDamage(health->health() - 35);  // a hit that leaves it weak
  const Vector3 hitAt = walker->transform()->position();
  const Collider* own = walker->GetComponent<Collider>();
  // Hidden: the line from the shooter's eyes to the walker's head meets scenery.
  auto hidden = [&] {
    if (!shooter->gameObject()->activeInHierarchy()) return false;
    const Vector3 eye = shooter->position() + Vector3::Up() * 1.6f;
    const Vector3 head = walker->transform()->position() + Vector3::Up() * 1.5f;
    RaycastHit hit;
    return Physics::Raycast(eye, head - eye, hit, Vector3::Distance(eye, head), Physics::AllLayers,
                            QueryTriggers::Ignore, own) &&
           !hit.collider->GetComponent<CharacterHealth>() && !hit.collider->attachedRigidbody();
  };
  const double from = Time::time();
  EXPECT_TRUE(RunUntil(3, [&] { return hidden() && !health->dead(); }))
      << "still in the open after " << Time::time() - from << " s";
  EXPECT_GT(Vector3::Distance(walker->transform()->position(), hitAt), 1.5f) << "it ran there";
  // It comes back out and wins all the same.
  EXPECT_TRUE(RunUntil(60, [&] { return PlayerPrefs::GetInt("Level0") == 1; }));
  EXPECT_FALSE(health->dead());
}
}  // namespace
