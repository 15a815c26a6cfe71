#include <cmath>

#include "platform/core/CoreFixture.h"
#include "platform/kits/CutsceneCamera.h"
#include "platform/render/Camera.h"

namespace {
class CutsceneCameraTest : public CoreTest {
 protected:
  // A camera that flies from (0, 10, 0) to (100, 10, 0) in 2 s and on to (100, 10, 100) by 4 s,
  // looking at the origin and widening its view; a caption comes on at 1 s and off at 3 s.
  CutsceneCamera* Shot(GameObject*& caption) {
    GameObject* o = GameObject::Create("Cut");
    o->SetActive(false);
    o->AddComponent<Camera>();
    caption = GameObject::Create("Caption", o->transform());
    auto* c = o->AddComponent<CutsceneCamera>();
    c->keys = {{0, {0, 10, 0}, {0, 0, 50}, 40, CutsceneEase::Linear},
               {2, {100, 10, 0}, {0, 0, 50}, 60, CutsceneEase::Linear},
               {4, {100, 10, 100}, {0, 0, 50}, 60, CutsceneEase::InOut}};
    c->cues = {{1, caption, true}, {3, caption, false}};
    return c;
  }
};

TEST_F(CutsceneCameraTest, FliesItsKeysFromEachShowingsStartAndSwitchesItsCues) {
  GameObject* caption = nullptr;
  CutsceneCamera* c = Shot(caption);
  GameObject* o = c->gameObject();
  Frames(30);  // time passes before the cutscene is shown: the path starts when it comes on
  o->SetActive(true);
  EXPECT_EQ(o->transform()->position(), Vector3(0, 10, 0)) << "on its first key at once";
  EXPECT_FALSE(caption->activeSelf()) << "a cue object waits for its time";
  RunFor(1.0);
  EXPECT_NEAR(o->transform()->position().x, 50, 1.0f) << "linear: halfway at half the time";
  EXPECT_NEAR(o->GetComponent<Camera>()->fieldOfView, 50, 0.5f);
  EXPECT_TRUE(caption->activeSelf());
  const Vector3 ahead = o->transform()->forward();
  const Vector3 want = (Vector3(0, 0, 50) - o->transform()->position()).Normalized();
  EXPECT_GT(Vector3::Dot(ahead, want), 0.999f) << "looks at its point";
  RunFor(1.5);
  // Eased in and out: at a quarter of the last span it has covered less than a quarter.
  EXPECT_LT(o->transform()->position().z, 20);
  EXPECT_GT(o->transform()->position().z, 10);
  RunFor(0.5);
  EXPECT_FALSE(caption->activeSelf()) << "switched off again at 3 s";
  RunFor(1.5);
  EXPECT_EQ(o->transform()->position(), Vector3(100, 10, 100)) << "holds its last key";

  // A second showing starts over, cues included.
  o->SetActive(false);
  caption->SetActive(true);
  o->SetActive(true);
  EXPECT_EQ(o->transform()->position(), Vector3(0, 10, 0));
  EXPECT_FALSE(caption->activeSelf()) << "back to its state before the first cue";
}

TEST_F(CutsceneCameraTest, SamplesHoldTheEndsAndEachEaseShapesTheWayIn) {
  CutsceneCamera c;
  c.keys = {{1, {0, 0, 0}, {0, 0, 1}, 30, CutsceneEase::Linear}, {3, {10, 0, 0}, {0, 0, 1}, 50, CutsceneEase::Linear}};
  EXPECT_EQ(c.Sample(0).position, Vector3(0, 0, 0)) << "before the first key";
  EXPECT_EQ(c.Sample(9).position, Vector3(10, 0, 0)) << "after the last key";
  struct Case {
    CutsceneEase ease;
    float atHalf;
  } cases[] = {{CutsceneEase::Linear, 5}, {CutsceneEase::InOut, 5}, {CutsceneEase::In, 2.5f}, {CutsceneEase::Out, 7.5f}};
  for (const Case& k : cases) {
    c.keys[1].ease = k.ease;
    EXPECT_NEAR(c.Sample(2).position.x, k.atHalf, 1e-4f) << static_cast<int>(k.ease);
  }
  c.keys[1].ease = CutsceneEase::InOut;
  EXPECT_NEAR(c.Sample(1.5f).position.x, 1.5625f, 1e-4f) << "in-out starts slowly";
  EXPECT_NEAR(c.Sample(2).fieldOfView, 40, 1e-4f);
  CutsceneCamera none;
  EXPECT_EQ(none.Sample(1).position, Vector3()) << "no keys: nothing to fly";
}
}  // namespace
