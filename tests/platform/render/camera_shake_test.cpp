// The shake of the player's view: from flashes near it, faded with their age and distance,
// scaled by the player's option; and in the picture, where only the drawn view moves.
#include <cmath>

#include "RenderFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleSystem.h"

namespace {
float Size(const CameraShake::Offset& o) { return o.position.Magnitude() + std::fabs(o.roll); }

// The largest offset over two seconds of frames.
float Most(const CameraShake& s, float share) {
  float most = 0;
  for (int f = 0; f < 120; ++f) most = std::max(most, Size(s.At(f / 60.0, share)));
  return most;
}

TEST(CameraShakeTest, NearFreshFlashesShakeTheOptionScalesItAndNothingElseDoes) {
  struct Case {
    const char* what;
    float size, distance, age, length, share;
    bool shakes;
  };
  const Case cases[] = {
      {"a missile's flash beside the helicopter", 9, 15, 0.02f, 0.15f, 1, true},
      {"the same with the reduced-shake option at none", 9, 15, 0.02f, 0.15f, 0, false},
      {"half the option", 9, 15, 0.02f, 0.15f, 0.5f, true},
      {"far away", 9, 500, 0.02f, 0.15f, 1, false},
      {"a flash that has shone its time", 9, 15, 0.15f, 0.15f, 1, false},
      {"a flash of no size", 0, 15, 0.02f, 0.15f, 1, false},
      {"a NaN distance", 9, NAN, 0.02f, 0.15f, 1, false},
      {"a NaN option", 9, 15, 0.02f, 0.15f, NAN, false},
  };
  for (const Case& c : cases) {
    CameraShake s;
    s.Add(c.size, c.distance, c.age, c.length);
    const float most = Most(s, c.share);
    if (c.shakes)
      EXPECT_GT(most, 0.05f) << c.what;
    else
      EXPECT_EQ(most, 0) << c.what;
    EXPECT_LE(most, CameraShake::kMaxOffset * std::sqrt(2.0f) + CameraShake::kMaxRoll) << c.what;
  }
  // Half the option is half the shake, at every moment.
  CameraShake s;
  s.Add(9, 15, 0.02f, 0.15f);
  for (int f = 0; f < 30; ++f)
    EXPECT_NEAR(Size(s.At(f / 60.0, 0.5f)), 0.5f * Size(s.At(f / 60.0, 1)), 1e-5f);
  // Many explosions at once shake no harder than the most.
  for (int i = 0; i < 20; ++i) s.Add(13, 1, 0, 0.15f);
  EXPECT_EQ(s.strength(), 1);
  s.Clear();
  EXPECT_EQ(Most(s, 1), 0);
}

class ShakeAndFlashTest : public RenderTest {
 protected:
  void SetOptions(float shake, float flashes) {
    SettingsValues v = PlayerSettings::Current();
    v.accessibility.cameraShake = shake;
    v.accessibility.flashes = flashes;
    PlayerSettings::Set(v);
  }
  // A box in front of the player's camera, its edges across the picture.
  Camera* Scene() {
    Camera* cam = MakeCamera({0, 0, -6});
    cam->gameObject()->SetTag("MainCamera");
    MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, Color{0.9f, 0.1f, 0.1f, 1}, {2, 2, 2});
    return cam;
  }
  ParticleSystem* Flash(Vector3 at) {
    GameObject* o = GameObject::Create("Flash");
    o->transform()->SetPosition(at);
    auto* p = o->AddComponent<ParticleSystem>();
    p->flash = true;
    p->duration = p->startLifetime = 1;
    p->startSpeed = 0;
    p->startSize = 9;
    p->burstCount = 1;
    p->startColor = Color{1, 1, 0.9f, 0.9f};
    p->Play();
    return p;
  }
};

TEST_F(ShakeAndFlashTest, AFlashNearThePlayerMovesOnlyThePictureAndTheOptionsCalmIt) {
  Camera* cam = Scene();
  Frame();
  const std::vector<uint8_t> still = pixels;

  // Both options at none: the view holds and the flash is not seen, so the picture is the still one.
  SetOptions(0, 0);
  ParticleSystem* flash = Flash({3, 0, -2});
  for (int f = 0; f < 5; ++f) {
    Frame();
    EXPECT_EQ(pixels, still) << "frame " << f;
  }
  EXPECT_EQ(renderer().lastFrame().particles, 1) << "the flash is there, drawn see-through";

  // Full shake: the picture moves while the flash shines, the camera's object does not.
  SetOptions(1, 0);
  flash->Play();
  int moved = 0;
  for (int f = 0; f < 5; ++f) {
    Frame();
    moved += pixels != still;
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 0, -6));
  }
  EXPECT_GE(moved, 4);
  for (int f = 0; f < 66; ++f) platform->runtime().Frame(1.0 / 60.0);
  Frame();
  EXPECT_EQ(pixels, still) << "the flash is over: the view is still again";

  // Flashes at full brightness show; a camera that is not the player's does not shake.
  SetOptions(1, 1);
  cam->gameObject()->SetTag("Untagged");
  flash->Play();
  Frame();
  EXPECT_NE(pixels, still) << "the flash itself is seen";
  const Rgba lit = At(kWidth / 2 + 60, kHeight / 2);
  SetOptions(1, 0.3f);
  flash->Play();
  Frame();
  const Rgba dim = At(kWidth / 2 + 60, kHeight / 2);
  SetOptions(1, 0);
  flash->Play();
  Frame();
  const Rgba none = At(kWidth / 2 + 60, kHeight / 2);
  auto sum = [](Rgba p) { return p[0] + p[1] + p[2]; };
  EXPECT_GT(sum(lit), sum(dim));
  EXPECT_GT(sum(dim), sum(none));
}

TEST_F(RenderTest, ACameraThatNeitherClearsNorDrawsLeavesThePictureAsItWas) {
  MakeCamera({0, 0, -6});
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, Color{0.9f, 0.1f, 0.1f, 1}, {20, 20, 1});
  Frame();
  const std::vector<uint8_t> alone = pixels;
  // A projecting camera in the lower-left corner, looking elsewhere, as the radar's does.
  Camera* corner = MakeCamera({0, 400, 0}, {90, 0, 0}, 1);
  corner->SetRect({0, 0, 0.5f, 0.5f});
  corner->cullingMask = 0;
  corner->clears = false;
  Frame();
  EXPECT_EQ(pixels, alone) << "no square in the corner";
  EXPECT_EQ(renderer().lastFrame().cameras, 1);
  // One that clears does paint its rectangle, and hides nothing it does not cover.
  corner->clears = true;
  Frame();
  const Rgba before = At(kWidth - 10, kHeight - 10);
  EXPECT_FALSE(Near(At(10, 10), before)) << "its own view in the corner";
  EXPECT_TRUE(Near(At(kWidth - 10, kHeight - 10), before));
  EXPECT_EQ(renderer().lastFrame().camerasDrawn, 2);
}
}  // namespace
