/*
 * Drives scale tweens through a TweenSystem added to the fixture's runtime, and checks the
 * transform's local scale after a known number of frames. Each test queues steps on a sequence,
 * advances the clock, then compares: a small tolerance midway, exact equality once a target is
 * reached. Three default frames make 0.05 s, so the 0.1 s steps used here take six. running()
 * tells when sequences have finished.
 */
#include <algorithm>

#include "platform/core/CoreFixture.h"
#include "platform/kits/TweenSystem.h"

namespace {
class TweenTest : public CoreTest {
 protected:
  TweenTest() { rt.AddSystem(&tweens); }
  // The system is a member of this fixture, so it must leave the runtime before it is destroyed;
  // the runtime would otherwise keep a pointer to a dead object.
  ~TweenTest() override { rt.RemoveSystem(&tweens); }
  Transform* Button() { return GameObject::Create("button")->transform(); }
  // The button pop: up to (1.2, 1.2, 1) in 0.1 s, back to (1, 1, 1) in 0.1 s.
  static void Pop(Transform* t) {
    TweenSystem::Sequence(t).AppendScale({1.2f, 1.2f, 1}, 0.1f).AppendScale(Vector3::One(), 0.1f);
  }
  TweenSystem tweens;
};

void ExpectScale(const Transform* t, Vector3 s, float tol = 1e-5f) {
  EXPECT_NEAR(t->localScale().x, s.x, tol);
  EXPECT_NEAR(t->localScale().y, s.y, tol);
  EXPECT_NEAR(t->localScale().z, s.z, tol);
}

TEST_F(TweenTest, ScaleTweensPlayInOrderAndEndExactlyOnTheirTargets) {
  Transform* t = Button();
  Pop(t);
  ExpectScale(t, {1, 1, 1});  // plays from the scale it has now
  Frames(3);                  // 0.05 s: halfway up, linear
  ExpectScale(t, {1.1f, 1.1f, 1}, 2e-3f);
  Frames(3);
  EXPECT_EQ(t->localScale(), Vector3(1.2f, 1.2f, 1)) << "the first target exactly";
  Frames(3);
  ExpectScale(t, {1.1f, 1.1f, 1}, 2e-3f);
  Frames(3);
  EXPECT_EQ(t->localScale(), Vector3::One()) << "the last target exactly";
  EXPECT_EQ(tweens.running(), 0);

  // Each tween starts from the scale the transform has when it begins.
  t->SetLocalScale({3, 3, 3});
  Pop(t);
  Frames(3);
  // Halfway from 3 to 1.2 is 2.1 in x and y, and halfway from 3 to 1 is 2 in z. A start of 1 would
  // give 1.1 instead.
  ExpectScale(t, {2.1f, 2.1f, 2}, 2e-3f);
  RunFor(0.2);
  EXPECT_EQ(t->localScale(), Vector3::One());
}

struct OverlapCase {
  const char* what;
  Vector3 firstTarget;
  float firstSeconds;
  int secondAfterFrames;
  Vector3 secondTarget;
  float secondSeconds;
  Vector3 expected;
};

TEST_F(TweenTest, OverlappingSequencesEndAtTheTargetOfTheLastToFinish) {
  const OverlapCase cases[] = {
      {"second click during the pop", {1.2f, 1.2f, 1}, 0.1f, 3, {1.2f, 1.2f, 1}, 0.1f, {1, 1, 1}},
      {"second click on the way back", {1.2f, 1.2f, 1}, 0.1f, 8, {1.2f, 1.2f, 1}, 0.1f, {1, 1, 1}},
      {"later, longer sequence wins", {2, 2, 2}, 0.1f, 2, {3, 3, 3}, 0.5f, {1, 1, 1}},
      {"short late sequence ends first", {2, 2, 2}, 1.0f, 3, {5, 5, 5}, 0.05f, {1, 1, 1}},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Transform* t = Button();
    TweenSystem::Sequence(t).AppendScale(c.firstTarget, c.firstSeconds).AppendScale(Vector3::One(), c.firstSeconds);
    Frames(c.secondAfterFrames);
    TweenSystem::Sequence(t).AppendScale(c.secondTarget, c.secondSeconds).AppendScale(Vector3::One(), c.secondSeconds);
    // The count is of sequences, not of the steps in them: four scale steps are queued here, yet
    // two are running.
    EXPECT_EQ(tweens.running(), 2);
    float largest = 0;
    // The frame limit ends the loop if a sequence never finishes, so the test fails instead of
    // hanging.
    while (tweens.running() > 0 && Time::frameCount() < 100000) {
      Frames(1);
      largest = std::max(largest, t->localScale().x);
    }
    EXPECT_EQ(t->localScale(), c.expected);
    EXPECT_LE(largest, std::max(c.firstTarget.x, c.secondTarget.x) + 1e-5f) << "no overshoot";
  }
  // Two pops with different last targets: the one that finishes last decides.
  Transform* t = Button();
  // The first sequence ends at 0.3 s, the second at about 0.117 s (one frame plus 0.1 s), so the
  // older one writes last and 2 stands.
  TweenSystem::Sequence(t).AppendScale({2, 2, 2}, 0.3f);
  Frames(1);
  TweenSystem::Sequence(t).AppendScale({4, 4, 4}, 0.1f);
  RunFor(0.5);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, TweensRunOnGameTime) {
  Transform* t = Button();
  Time::SetTimeScale(0.5f);
  Pop(t);
  Frames(12);  // 0.1 s of game time
  EXPECT_EQ(t->localScale(), Vector3(1.2f, 1.2f, 1));
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(t->localScale(), Vector3(1.2f, 1.2f, 1)) << "a stopped clock holds the tween";
  Time::SetTimeScale(1);
  Frames(6);
  EXPECT_EQ(t->localScale(), Vector3::One());
}

TEST_F(TweenTest, OddLengthsAndRemovedTransformsEndCleanly) {
  Transform* t = Button();
  // Both a zero and a NaN length count as no time at all, so a single frame runs through both
  // steps.
  TweenSystem::Sequence(t).AppendScale({2, 2, 2}, 0).AppendScale({3, 3, 3}, NAN);
  Frames(1);
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3)) << "zero-length tweens jump to their targets";

  // A length above kMaxSeconds is cut to it with one log entry, made as the step is appended,
  // before any frame runs.
  TweenSystem::Sequence(t).AppendScale({1, 1, 1}, 1000.0f);
  EXPECT_EQ(Log::Count("shortened"), 1);
  RunFor(TweenSystem::kMaxSeconds + 0.1);
  EXPECT_EQ(t->localScale(), Vector3::One());

  TweenSystem::Sequence(t).AppendScale({5, 5, 5}, 1.0f);
  Frames(2);
  // Destroying the object mid-tween must drop its sequence, or running() would not return to zero.
  GameObject::Destroy(t->gameObject());
  Frames(2);
  EXPECT_EQ(tweens.running(), 0);
  TweenSystem::Sequence(nullptr).AppendScale({1, 1, 1}, 1);  // nothing to tween: ignored
  EXPECT_EQ(tweens.running(), 0);
}
}  // namespace
