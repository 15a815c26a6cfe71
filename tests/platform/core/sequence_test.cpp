/*
 * Runs timed sequences, written as coroutines, and delayed calls by stepping frames, and checks
 * when they resume and what ends them. A sequence runs at once up to its first wait, and the
 * scene's scheduler resumes it from later frames. Further tests cover the random generator and the
 * limit on kept log lines.
 */
#include "CoreFixture.h"
#include "platform/core/Random.h"
#include "TestTypes.h"

namespace {
class Seq : public Behaviour {
  COMPONENT(Seq)
 public:
  GameObject* toSwitchOff = nullptr;
  double t0 = 0;
  int helped = 0;
  // The tag is taken by value because a coroutine keeps its parameters across waits; a reference
  // to a temporary would dangle after the first one. The second line records whole milliseconds
  // since t0, rounded by the added 0.5.
  Sequence Steps(std::string tag, double wait) {
    Calls().push_back(tag + " 1");
    co_await WaitSeconds{wait};
    Calls().push_back(tag + " 2 @" + std::to_string(static_cast<int>((Time::time() - t0) * 1000 + 0.5)));
    co_await WaitFrame{};
    Calls().push_back(tag + " 3");
  }
  Sequence Real(double wait) {
    co_await WaitRealSeconds{wait};
    Calls().push_back("real done");
  }
  // Switches an owner off from inside a running step, to show that the step goes on to its next
  // wait and no further.
  Sequence SwitchOff() {
    co_await WaitSeconds{1};
    toSwitchOff->SetActive(false);
    Calls().push_back("same step goes on");
    co_await WaitFrame{};
    Calls().push_back("never");
  }
  Sequence Named() {
    Calls().push_back("named");
    co_await WaitFrame{};
  }
  void Help() { ++helped; }
};
}  // namespace
REFLECT(Seq, Behaviour) {
  c.Handler("Help", &Seq::Help);
  c.Sequence("Named", &Seq::Named);
}
TEST_TYPE(Seq);

namespace {
class SequenceTest : public CoreTest {
 protected:
  // Built along with the fixture, after the base class has made the runtime and before SetUp
  // clears the call list.
  Seq* seq = GameObject::Create("owner")->AddComponent<Seq>();
};

TEST_F(SequenceTest, RunsAtOnceToFirstWaitAndEachStartIsItsOwnCopy) {
  seq->t0 = Time::time();
  Frames(1);  // t0 + 1/60
  seq->StartSequence(seq->Steps("a", 0.5));
  seq->StartSequence(seq->Steps("b", 0.25));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a 1", "b 1"}));
  // Both start at 1/60 s. The 0.25 s wait is 15 frames and ends at 16/60, or 267 ms; the 0.5 s
  // wait ends at 31/60, or 517 ms. That is also the last frame run here, so "a 3" isn't recorded
  // yet.
  RunFor(0.5);
  ASSERT_EQ(Calls().size(), 5u);
  EXPECT_EQ(Calls()[2], "b 2 @267");  // first frame at or after 1/60 + 0.25
  EXPECT_EQ(Calls()[3], "b 3");
  EXPECT_EQ(Calls()[4], "a 2 @517");
}

TEST_F(SequenceTest, GameTimeWaitsFollowTheTimeScaleAndRealWaitsIgnoreIt) {
  Time::SetTimeScale(0.5f);
  seq->StartSequence(seq->Steps("g", 1.0));
  seq->StartSequence(seq->Real(1.0));
  Frames(61);  // just over 1 s of real time, 0.5 s of game time
  EXPECT_EQ(Calls(), (std::vector<std::string>{"g 1", "real done"}));
  // After 121 frames at half speed, game time is about 1.008 s. The 1 s wait ended in frame 120,
  // which leaves one frame for the last step.
  Frames(60);
  EXPECT_EQ(Calls().size(), 4u);  // "g 2" and, a frame later, "g 3"
  Time::SetTimeScale(0);
  seq->StartSequence(seq->Real(0.1));
  Frames(7);
  EXPECT_EQ(Calls().back(), "real done");
  Time::SetTimeScale(1);
}

TEST_F(SequenceTest, SwitchingOffTheOwnerEndsAllItsSequences) {
  seq->toSwitchOff = seq->gameObject();
  seq->StartSequence(seq->SwitchOff());
  // Its wait would end at 2 s, after the switch-off at 1 s. The later RunFor passes that moment,
  // so a sequence that was only paused would show up.
  seq->StartSequence(seq->Steps("other", 2));
  RunFor(1.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"other 1", "same step goes on"}));
  seq->gameObject()->SetActive(true);
  RunFor(3);
  EXPECT_EQ(Calls().size(), 2u);  // neither resumes after reactivation
  EXPECT_EQ(rt.scene().scheduler().RunningCount(), 0);
}

TEST_F(SequenceTest, StartByNameAndInactiveOwnerRefusal) {
  seq->StartSequence("Named");
  seq->StartSequence("Missing");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"named"}));
  EXPECT_EQ(Log::Count("no timed sequence named \"Missing\""), 1);
  seq->gameObject()->SetActive(false);
  seq->StartSequence("Named");
  EXPECT_EQ(Calls().size(), 1u);
}

// Two calls wait under one name. The first runs at 1 s, and cancelling by name then removes the
// one due at 2 s.
TEST_F(SequenceTest, DelayedCallsRunOnceAndCancelByName) {
  seq->Invoke("Help", 1.0f);
  seq->Invoke("Help", 2.0f);
  EXPECT_TRUE(seq->IsInvoking("Help"));
  RunFor(1.01);
  EXPECT_EQ(seq->helped, 1);
  seq->CancelInvoke("Help");
  EXPECT_FALSE(seq->IsInvoking("Help"));
  RunFor(2);
  EXPECT_EQ(seq->helped, 1);
  // An unknown name is logged as soon as Invoke is called, without waiting for the delay.
  seq->Invoke("Nope", 0.1f);
  EXPECT_EQ(Log::Count("no handler \"Nope\""), 1);
}

TEST_F(SequenceTest, ReloadEndsSequencesButKeepsGameTimeAndStatics) {
  static int survivor = 0;
  Scene("Level", [](::Scene& s) {
    auto* q = s.CreateObject("o")->AddComponent<Seq>();
    (void)q;
  });
  ASSERT_TRUE(rt.LoadSceneNow("Level"));
  auto* q = rt.scene().FindByPath("/o")->GetComponent<Seq>();
  q->StartSequence(q->Steps("x", 1));
  q->Invoke("Help", 1.0f);
  survivor = 7;
  // Ten frames are about 0.17 s, so the sequence and the delayed call are both still waiting when
  // the reload comes.
  Frames(10);
  double before = Time::time();
  rt.ReloadScene();
  // The reload happens in this frame and replaces the objects, so q must not be used after it; the
  // new one is looked up by path.
  Frames(1);
  EXPECT_GT(Time::time(), before);
  EXPECT_EQ(rt.scene().scheduler().RunningCount(), 0);
  auto* fresh = rt.scene().FindByPath("/o")->GetComponent<Seq>();
  RunFor(2);
  EXPECT_EQ(fresh->helped, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"x 1"}));
  EXPECT_EQ(survivor, 7);
}

// The integer range leaves out its upper bound, so 0 to 3 gives 0, 1 or 2, while the float check
// allows both ends. An empty integer range returns its lower bound.
TEST(RandomTest, BoundsAndRepeatability) {
  Random::Seed(42);
  std::vector<int> first;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    if (i < 10) first.push_back(v);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::Seed(42);
  for (int v : first) {
    EXPECT_EQ(Random::Range(0, 3), v);
    // The float draw is repeated because it takes from the same seeded stream; without it the
    // integers would no longer line up with the first run.
    Random::Range(-1.0f, 1.0f);
  }
}
}  // namespace

namespace {
TEST(LogTest, KeptLinesStayBoundedAndTheNewestSurvive) {
  Log::Clear();
  Log::SetEcho(false);
  for (int i = 0; i < 450000; ++i) Log::Info(i == 449999 ? "last" : "ok");
  Log::SetEcho(true);
  EXPECT_LE(Log::Lines().size(), 200000u);
  EXPECT_EQ(Log::Lines().back(), "last");
  // Lines dropped to stay within the limit are counted, so kept and dropped together must equal
  // the number logged. This relies on the Clear at the start.
  EXPECT_EQ(static_cast<long long>(Log::Lines().size()) + Log::Dropped(), 450000);
  Log::Clear();
}
}  // namespace
