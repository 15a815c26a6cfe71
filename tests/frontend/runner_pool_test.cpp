#include <cmath>

#include "FrontendFixture.h"
#include "frontend/PoolManager.h"
#include "frontend/Runner.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace {
class RunnerPoolTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    a->CreateObject("TileA");
    b->CreateObject("TileB");
  }
  // The pool, a camera at z = 0 with a 60 degree view, and (unless `tiles` is null) a runner
  // with its run sound.
  void Build(const std::vector<TemplateRef>* tiles, float speed = 0) {
    Load("Menu", [&] {
      pool = Obj("Pool")->AddComponent<PoolManager>();
      GameObject* camObject = Obj("Camera");
      camObject->SetTag("MainCamera");
      cam = camObject->AddComponent<Camera>();
      if (!tiles) return;
      GameObject* r = Obj("Runner", nullptr, false);
      sound = r->AddComponent<AudioSource>();
      sound->playOnAwake = false;
      runner = r->AddComponent<Runner>();
      runner->Tiles = *tiles;
      runner->speed = speed;
      r->SetActive(true);
    });
  }
  void Hold(bool down) {
    platform->input().script().QueuePointer({down ? PointerPhase::Down : PointerPhase::Up, {100, 100}});
  }
  TemplateRef A() const { return {"A", a}; }
  TemplateRef B() const { return {"B", b}; }
  const std::vector<Ref<GameObject>>& CopiesOf(const std::shared_ptr<Template>& t) const {
    const auto* copies = pool->Copies(t->GetInstanceID());
    EXPECT_NE(copies, nullptr);
    static const std::vector<Ref<GameObject>> none;
    return copies ? *copies : none;
  }
  static float Z(const Ref<GameObject>& o) { return o->transform()->position().z; }

  std::shared_ptr<Template> a = std::make_shared<Template>("A");
  std::shared_ptr<Template> b = std::make_shared<Template>("B");
  PoolManager* pool = nullptr;
  Camera* cam = nullptr;
  Runner* runner = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(RunnerPoolTest, TilesAlternateAndCopiesAreReusedInRotation) {
  const std::vector<TemplateRef> tiles{A(), B()};
  Build(&tiles, 1);
  Hold(true);  // keeps the speed at 1 unit a frame
  Frames(1);
  ASSERT_EQ(pool->Copies(a->GetInstanceID())->size(), 2u);
  ASSERT_EQ(pool->Copies(b->GetInstanceID())->size(), 2u);
  EXPECT_EQ(runner->zPos, 100.0f);
  // Whichever template came first: its first copy lies at 0, the other's at 50.
  const bool aFirst = Z(CopiesOf(a)[0]) == 0 && CopiesOf(a)[0]->activeSelf();
  const auto& first = CopiesOf(aFirst ? a : b);
  const auto& second = CopiesOf(aFirst ? b : a);
  GameObject* firstCopy = first[0].Get();
  EXPECT_EQ(Z(second[0]), 50);
  while (runner->zPos < 250) Frames(1);
  EXPECT_EQ(first[0].Get(), firstCopy);
  EXPECT_EQ(Z(first[0]), 200);  // the copy first placed at 0 came round again
  EXPECT_EQ(Z(second[0]), 50);
  EXPECT_EQ(Z(first[1]), 100);
  EXPECT_EQ(Z(second[1]), 150);
  EXPECT_EQ(runner->transform()->position().z + 100 > 250, false);  // one tile per frame
}

TEST_F(RunnerPoolTest, ATileIsPlacedOnceTheRunnerPassesZPosMinus100) {
  const std::vector<TemplateRef> tiles{A(), B()};
  Build(&tiles, 0.5f);
  Frames(1);  // at z = 0 with zPos = 100: nothing new
  EXPECT_EQ(runner->zPos, 100.0f);
  EXPECT_GT(runner->transform()->position().z, 0.0f);
  Frames(1);
  EXPECT_EQ(runner->zPos, 150.0f);
  bool at100 = false;
  for (const auto* t : {&a, &b})
    for (const auto& c : CopiesOf(*t)) at100 = at100 || (Z(c) == 100 && c->activeSelf());
  EXPECT_TRUE(at100);
}

TEST_F(RunnerPoolTest, HoldingTwoSecondsAtSixtyFramesGivesSpeed03AndView63) {
  const std::vector<TemplateRef> tiles{A(), B()};
  Build(&tiles, 0);
  Hold(true);
  Frames(120);
  EXPECT_NEAR(runner->speed, 0.3f, 1e-4);
  EXPECT_NEAR(cam->fieldOfView, 63.0f, 1e-3);
  EXPECT_FLOAT_EQ(runner->acceleration, 0.15f);
  EXPECT_NEAR(sound->pitch, std::sqrt(3.0f), 1e-3);
  EXPECT_FLOAT_EQ(sound->volume, 0.5f);  // the formula never reaches above the floor

  // At full speed the speed stays clamped while the view still widens to 80.
  runner->speed = 1;
  cam->fieldOfView = 79.5f;
  Frames(60);
  EXPECT_FLOAT_EQ(runner->speed, 1.0f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 80.0f);
  EXPECT_FLOAT_EQ(sound->pitch, 3.0f);
  EXPECT_FLOAT_EQ(sound->volume, 0.5f);

  // Letting go brakes by the root of the speed and narrows the view ten times as fast.
  Hold(false);
  Frames(1);
  EXPECT_NEAR(runner->speed, 1.0f - 1.0f / 60, 1e-5);
  EXPECT_NEAR(cam->fieldOfView, 80.0f - 10.0f / 60, 1e-4);
  Frames(600);
  EXPECT_FLOAT_EQ(runner->speed, 0.0f);
  // The view narrows by ten times what the speed lost: 1 → 0 takes 10 degrees off.
  EXPECT_NEAR(cam->fieldOfView, 70.0f, 0.2f);
  EXPECT_FLOAT_EQ(sound->pitch, 1.25f);
}

TEST_F(RunnerPoolTest, StartSpeedsAbove12OrBelowZero) {
  const std::vector<TemplateRef> tiles{A(), B()};
  Build(&tiles, 2);
  runner->acceleration = 0.7f;
  Frames(1);  // above 1.2: the first frame only clamps
  EXPECT_FLOAT_EQ(runner->speed, 1.0f);
  EXPECT_FLOAT_EQ(runner->acceleration, 0.7f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(runner->acceleration, -1.0f);

  Build(&tiles, -0.5f);  // a negative start speed brakes as from rest, never NaN
  Frames(3);
  EXPECT_FLOAT_EQ(runner->speed, 0.0f);
  EXPECT_TRUE(std::isfinite(runner->acceleration));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(sound->pitch, 1.25f);
  EXPECT_EQ(runner->transform()->position().z, 0.0f);
}

TEST_F(RunnerPoolTest, FewerThanTwoTemplatesStillLayTilesWithoutLoopingForever) {
  const std::vector<TemplateRef> one{A(), A(), TemplateRef{}};
  Build(&one, 1);
  Frames(1);
  EXPECT_EQ(runner->zPos, 100.0f);
  ASSERT_EQ(CopiesOf(a).size(), 2u);  // the same template twice still has one pool
  EXPECT_EQ(Z(CopiesOf(a)[0]), 0);
  EXPECT_EQ(Z(CopiesOf(a)[1]), 50);
  EXPECT_EQ(Log::Count("Tiles hold one template only"), 1);

  const std::vector<TemplateRef> none{};
  Build(&none, 1);
  Frames(3);
  EXPECT_EQ(runner->zPos, 0.0f);
  EXPECT_EQ(Log::Count("Tiles hold no template"), 1);
}

TEST_F(RunnerPoolTest, CopiesMoreThan25BehindTheCameraAreSwitchedOff) {
  Build(nullptr);
  pool->CreatePool(*a, 2);
  const int64_t key = a->GetInstanceID();
  pool->Reuse(key, {0, 0, 0}, Quaternion::Identity());
  pool->Reuse(key, {0, 0, 10}, Quaternion::Identity());
  Frames(1);
  const auto& copies = CopiesOf(a);
  cam->transform()->SetPosition({0, 0, 25});
  Frames(1);
  EXPECT_EQ(Shown(copies), "11");  // 0 + 25 is not less than 25
  cam->transform()->SetPosition({0, 0, 25.5f});
  Frames(1);
  EXPECT_EQ(Shown(copies), "01");
}

TEST_F(RunnerPoolTest, CreatePoolOnceReuseInStrictRotation) {
  Build(nullptr);
  pool->CreatePool(*a, 2);
  pool->CreatePool(*a, 5);  // an existing pool is left exactly as it is
  const auto& copies = CopiesOf(a);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(Shown(copies), "00");
  const int64_t key = a->GetInstanceID();
  pool->Reuse(key, {0, 0, 1}, Quaternion::Identity());
  pool->Reuse(key, {0, 0, 2}, Quaternion::Identity());
  pool->Reuse(key, {0, 0, 3}, Quaternion::Identity());  // the first copy again, still active or not
  EXPECT_EQ(Z(copies[0]), 3);
  EXPECT_EQ(Z(copies[1]), 2);
  copies[1]->SetActive(false);
  pool->Reuse(key);  // switched on where it was
  EXPECT_TRUE(copies[1]->activeSelf());
  EXPECT_EQ(Z(copies[1]), 2);
  pool->Reuse(b->GetInstanceID(), {}, Quaternion::Identity());  // no pool for it
  pool->Reuse(b->GetInstanceID());
  EXPECT_EQ(Log::Count("PoolManager: no copies of template"), 1);
  EXPECT_EQ(PoolManager::Instance.Get(), pool);
}
}  // namespace
