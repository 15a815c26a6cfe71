// The light of explosions' flashes: which flashes light a view and how brightly, and in the
// picture, a lit side brightening while its flash shines (a looping one's each cycle) and as
// it was once the flash is over.
#include <cmath>

#include "RenderFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/FlashLights.h"
#include "platform/render/ParticleSystem.h"

namespace {
float Red(const FlashLights& l, int i) { return l.colors()[i * 4]; }

TEST(FlashLightsTest, FreshFlashesLightFadedByAgeAndTheOptionAndOnlyTheBrightestAreKept) {
  struct Case {
    const char* what;
    float size, distance, age, length, share;
    bool lights;
  };
  const Case cases[] = {
      {"a missile's flash", 9, 40, 0, 0.18f, 1, true},
      {"one far from the eye still lights where it is", 9, 2000, 0, 0.18f, 1, true},
      {"the flashes option at none", 9, 40, 0, 0.18f, 0, false},
      {"a flash that has shone its time", 9, 40, 0.18f, 0.18f, 1, false},
      {"one not yet started", 9, 40, -0.01f, 0.18f, 1, false},
      {"a flash of no size", 0, 40, 0, 0.18f, 1, false},
      {"a NaN distance", 9, NAN, 0, 0.18f, 1, false},
      {"a NaN option", 9, 40, 0, 0.18f, NAN, false},
  };
  for (const Case& c : cases) {
    FlashLights l;
    l.Add({1, 2, 3}, c.size, c.distance, c.age, c.length, c.share);
    EXPECT_EQ(l.count(), c.lights ? 1 : 0) << c.what;
  }
  // Its reach follows its size; its light fades with its age and the option.
  FlashLights l;
  l.Add({1, 2, 3}, 9, 40, 0, 0.2f, 1);
  EXPECT_FLOAT_EQ(l.places()[3], 1 / (36.0f * 36.0f));
  EXPECT_FLOAT_EQ(l.colors()[3], 4.5f) << "a ball half its size across";
  const float full = Red(l, 0);
  EXPECT_GT(full, 1);
  EXPECT_GT(full, l.colors()[1]) << "warm: more red than green";
  EXPECT_GT(l.colors()[1], l.colors()[2]) << "and more green than blue";
  for (auto [age, share, expected] : {std::tuple{0.1f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.5f}, {0.15f, 0.4f, 0.1f}}) {
    l.Clear();
    l.Add({1, 2, 3}, 9, 40, age, 0.2f, share);
    EXPECT_NEAR(Red(l, 0), full * expected, 1e-4f) << age << " s old at " << share;
  }

  // Of many at once, the few that light most around the eye, brightest first.
  l.Clear();
  for (int i = 0; i < 8; ++i) l.Add({static_cast<float>(i), 0, 0}, 9, 100 - 10 * static_cast<float>(i), 0, 0.2f, 1);
  l.Add({-1, 0, 0}, 9, 5, 0.19f, 0.2f, 1);  // beside the eye but all but over
  ASSERT_EQ(l.count(), FlashLights::kMax);
  for (int i = 0; i < FlashLights::kMax; ++i)
    EXPECT_EQ(l.places()[i * 4], static_cast<float>(7 - i)) << "the nearest fresh ones, nearest first";
}

class FlashLightTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    PlayerSettings::Set(SettingsValues{});  // flashes at full brightness
  }
  void TearDown() override {
    PlayerSettings::Set(SettingsValues{});
    RenderTest::TearDown();
  }
};

TEST_F(FlashLightTest, AFlashLightsTheSideFacingItWhileItShinesAndNothingAfter) {
  // Looking down at a grey box; the flash low behind the eye, out of the picture, so the box's
  // near side faces it and its top is turned well away.
  Camera* cam = MakeCamera({0, 5, -8}, {25, 0, 0});
  MakeMesh(BuiltinMesh::Cube, {0, 1, 0}, {0.5f, 0.5f, 0.5f, 1}, {2, 2, 2});
  auto on = [&](Vector3 p) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const Vector3 side{0, 1, -1}, top{0, 2, 0};
  Frame();
  const std::vector<uint8_t> before = pixels;
  const Rgba sideBefore = on(side), topBefore = on(top);

  GameObject* o = GameObject::Create("Flash");
  o->transform()->SetPosition({0, -6, -16});
  auto* flash = o->AddComponent<ParticleSystem>();
  flash->flash = true;
  flash->additive = true;
  flash->duration = flash->startLifetime = 0.2f;
  flash->startSpeed = 0;
  flash->startSize = 9;
  flash->burstCount = 1;
  flash->Play();
  Frame();
  const Rgba sideLit = on(side), topLit = on(top);
  EXPECT_GT(sideLit[0], sideBefore[0] + 40) << "the near side lights up: " << sideBefore[0] << " to " << sideLit[0];
  EXPECT_GT(sideLit[0] - sideBefore[0], sideLit[2] - sideBefore[2]) << "in a warm light";
  EXPECT_TRUE(Near(topLit, topBefore)) << "the top, turned away, does not";

  // It fades as it goes, and once over leaves the picture as it was.
  for (int f = 0; f < 6; ++f) Frame();
  EXPECT_LT(on(side)[0], sideLit[0]);
  EXPECT_GT(on(side)[0], sideBefore[0]);
  for (int f = 0; f < 8; ++f) Frame();  // 0.25 s on
  EXPECT_EQ(pixels, before);

  // A looping one flashes again each cycle.
  flash->loop = true;
  flash->duration = 0.5f;
  flash->Play();
  for (int f = 0; f < 20; ++f) Frame();  // 0.33 s: between the first and the second
  EXPECT_EQ(pixels, before);
  for (int f = 0; f < 12; ++f) Frame();  // 0.53 s: the second has just gone off
  EXPECT_GT(on(side)[0], sideBefore[0] + 40);
}
}  // namespace
