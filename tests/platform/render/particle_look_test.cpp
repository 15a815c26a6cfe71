// How particles look once drawn: a fast world-space emitter laid along its path leaves an
// unbroken trail (one burst per release would leave a row of dots), and a particle that adds
// light brightens what is behind it where a covering one hides it.
#include "platform/render/RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Screen columns along the trail's line that show only the sky.
int GapsAlong(RenderTest& t, Camera* cam, float x0, float x1) {
  const Vector3 a = cam->WorldToScreenPoint({x0, 0, 0}), b = cam->WorldToScreenPoint({x1, 0, 0});
  int gaps = 0;
  for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
    if (RenderTest::IsSky(t.At(x, static_cast<int>(a.y)))) ++gaps;
  return gaps;
}

TEST_F(RenderTest, AFastEmitterLaidAlongItsPathLeavesAnUnbrokenTrail) {
  Camera* cam = MakeCamera({0, 0, -10});
  struct Case {
    bool alongPath;
    bool unbroken;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    GameObject* o = GameObject::Create("Missile");
    o->transform()->SetPosition({-5, 0, 0});
    auto* trail = o->AddComponent<ParticleSystem>();
    trail->loop = true;
    trail->worldSpace = true;
    trail->alongPath = c.alongPath;
    trail->duration = 0.02f;  // a burst every 0.02 s, 1.2 m apart at this speed
    trail->startLifetime = 2;
    trail->startSpeed = 0;
    trail->startSize = 0.45f;  // its six spots a burst lie in slots 0.2 m long: they overlap
    trail->endSize = 1;
    trail->startColor = {1, 0.1f, 0.1f, 1};
    trail->burstCount = 6;
    trail->Play();
    // 60 m/s across the view, one metre a frame.
    for (int i = 0; i <= 10; ++i) {
      o->transform()->SetPosition({-5.0f + static_cast<float>(i), 0, 0});
      Frame();
    }
    const int gaps = GapsAlong(*this, cam, -3.5f, 3.5f);
    if (c.unbroken)
      EXPECT_EQ(gaps, 0) << "laid along its path";
    else
      EXPECT_GT(gaps, 10) << "one spot per burst: a row of dots";
    GameObject::Destroy(o);
    Frame();
  }
}

TEST_F(RenderTest, AParticleThatAddsLightBrightensWhatIsBehindIt) {
  Camera* cam = MakeCamera({0, 0, -5});
  MakeMesh(BuiltinMesh::Cube, {0, 0, 2}, {0.8f, 0.05f, 0.05f, 1}, {8, 8, 1})->emission = 1;
  GameObject* o = GameObject::Create("Glow");
  auto* glow = o->AddComponent<ParticleSystem>();
  glow->startSpeed = 0;
  glow->startSize = 1;
  glow->startLifetime = 5;
  glow->startColor = {0.1f, 0.9f, 0.1f, 1};
  glow->burstCount = 1;
  glow->Play();
  const Vector3 p = cam->WorldToScreenPoint({0, 0, 0});
  Frame();
  const Rgba covered = At(p.x, p.y);
  EXPECT_LT(covered[0], 60) << "a covering particle hides the red behind it";
  EXPECT_GT(covered[1], 180);
  glow->additive = true;
  Frame();
  const Rgba lit = At(p.x, p.y);
  EXPECT_GT(lit[0], 180) << "the red shows through";
  EXPECT_GT(lit[1], 180) << "with the particle's green added";
  EXPECT_GT(lit[0] + lit[1], covered[0] + covered[1] + 150);
}
}  // namespace
