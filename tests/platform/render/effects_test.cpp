#include "platform/core/CoreFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
// The object is switched off before the component is added, so the fields are in place before
// activation, when playOnAwake takes effect.
ParticleSystem* Effect(bool playOnAwake, bool loop) {
  GameObject* o = GameObject::Create("fx");
  o->SetActive(false);
  auto* p = o->AddComponent<ParticleSystem>();
  p->playOnAwake = playOnAwake;
  p->loop = loop;
  p->duration = 0.5f;
  p->startLifetime = 0.25f;
  return p;
}

TEST_F(CoreTest, ParticleEffectPlaysForItsCycleAndLifetimeOnGameTime) {
  ParticleSystem* p = Effect(false, false);
  p->gameObject()->SetActive(true);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  // The effect lasts its duration plus one particle lifetime, 0.5 + 0.25 = 0.75 s: still playing
  // at 0.7, over at 0.8.
  RunFor(0.7);
  EXPECT_TRUE(p->isPlaying()) << "particles of the burst still alive";
  RunFor(0.1);
  EXPECT_FALSE(p->isPlaying());

  // Game time: a paused clock holds the effect.
  p->Play();
  Time::SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(p->isPlaying());
  Time::SetTimeScale(1);
  RunFor(0.75);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(CoreTest, LoopingEffectPlaysUntilStoppedAndPlayOnAwakeFollowsActivation) {
  ParticleSystem* p = Effect(true, true);
  EXPECT_FALSE(p->isPlaying()) << "not yet switched on";
  p->gameObject()->SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  RunFor(10);
  EXPECT_TRUE(p->isPlaying());
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  // Played again first, so that switching off is what stops it.
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(p->isPlaying()) << "switched off, it stops";
}

TEST_F(CoreTest, TerrainHeightsAreReadOnlyInsideAMatchingField) {
  auto* m = GameObject::Create("ground")->AddComponent<MeshRenderer>();
  m->mesh = BuiltinMesh::Terrain;
  m->terrainSize = {100, 20, 100};
  m->heightfieldResolution = 2;
  // Samples run along x, then z, as fractions of the height 20: (1, 0) is the second, 0.5 * 20 =
  // 10.
  m->heights = {0, 0.5f, 1, 2};
  EXPECT_EQ(m->HeightAt(1, 0), 10);
  EXPECT_EQ(m->HeightAt(1, 1), 20) << "samples above 1 are clamped";
  for (auto [x, z] : {std::pair{-1, 0}, {2, 0}, {0, 2}, {0, -5}}) EXPECT_EQ(m->HeightAt(x, z), 0);
  // Three by three needs nine samples and there are four.
  m->heightfieldResolution = 3;  // more than the list holds
  EXPECT_EQ(m->HeightAt(2, 2), 0);
  EXPECT_STREQ(EnumInfoOf<BuiltinMesh>().NameOf(static_cast<int>(BuiltinMesh::Terrain)), "terrain");
}
}  // namespace

namespace {
TEST_F(CoreTest, ALoopingEffectToldToStopEmittingLivesOutWhatItReleased) {
  ParticleSystem* p = Effect(false, true);  // a burst every 0.5 s, each living 0.25 s
  p->gameObject()->SetActive(true);
  p->Play();
  RunFor(1.1);  // bursts 0, 1 and 2 released
  p->StopEmitting();
  EXPECT_EQ(p->lastEmittedCycle(), 2);
  EXPECT_TRUE(p->isPlaying()) << "the last burst still lives";
  RunFor(0.2);
  EXPECT_FALSE(p->isPlaying()) << "lived out at 1.25 s; nothing more released";
  p->Play();
  EXPECT_EQ(p->lastEmittedCycle(), -1) << "playing again emits again";
  RunFor(3);
  EXPECT_TRUE(p->isPlaying());

  // Told before its first burst, there is nothing to live out.
  p->burstTime = 0.3f;
  p->Play();
  p->StopEmitting();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(CoreTest, AWorldSpaceBurstStartsWhereTheEmitterWasAtItsMomentBetweenFrames) {
  ParticleSystem* p = Effect(false, true);
  p->worldSpace = true;
  p->duration = 0.01f;  // several bursts a frame
  p->gameObject()->SetActive(true);
  p->Play();
  for (int i = 1; i <= 6; ++i) {
    p->transform()->SetPosition({static_cast<float>(i), 0, 0});  // 60 m/s
    Frames(1);
  }
  // Frame 4 is at 0.0667 s (x = 4), frame 5 at 0.0833 s (x = 5): the burst of 0.07 s is
  // released a fifth of the way between, the one of 0.08 s four fifths.
  EXPECT_NEAR(p->CycleOrigin(7, {}).x, 4.2f, 0.05f);
  EXPECT_NEAR(p->CycleOrigin(8, {}).x, 4.8f, 0.05f);
  EXPECT_LT(p->CycleOrigin(3, {}).x, p->CycleOrigin(4, {}).x) << "each burst a little further on";
}
}  // namespace
