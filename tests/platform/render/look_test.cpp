// The lit picture: shadows, haze, culling and batching, and sprites with their pictures.
#include "platform/render/RenderFixture.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {
constexpr Color kGrey{0.7f, 0.7f, 0.7f, 1};

int Brightness(Rgba p) { return p[0] + p[1] + p[2]; }

TEST_F(RenderTest, AShadowDarkensTheGroundUnderABoxAndNotBesideIt) {
  Camera* cam = MakeCamera({0, 20, 0}, {90, 0, 0});
  MakeMesh(BuiltinMesh::Cube, {0, -0.5f, 0}, kGrey, {40, 1, 40});
  // The sun of a scene without an atmosphere comes from above, right and behind, so the
  // box's shadow falls left of it and ahead.
  const Vector3 under{-1.4f, 0, 2.5f}, beside{4, 0, -3};
  Frame();
  const Rgba underBefore = At(On(cam, under)), besideBefore = At(On(cam, beside));
  MeshRenderer* box = MakeMesh(BuiltinMesh::Cube, {0, 3, 0}, kGrey, {2, 2, 2});
  Frame();
  EXPECT_LT(Brightness(At(On(cam, under))), Brightness(underBefore) - 60) << "in the box's shadow";
  EXPECT_LE(Difference(At(On(cam, beside)), besideBefore), 6) << "clear of it";

  // One that casts none (a rotor's blades) leaves the ground lit.
  box->castShadows = false;
  Frame();
  EXPECT_LE(Difference(At(On(cam, under)), underBefore), 6);
  box->castShadows = true;

  // At the low preset there is no shadow map.
  renderer().SetQuality(RenderQuality::Of(QualityPreset::Low));
  Frame();
  EXPECT_LE(Difference(At(On(cam, under)), underBefore), 6);
}

TEST_F(RenderTest, HazeBringsDistantThingsTowardTheSkyBehindThem) {
  GameObject* air = GameObject::Create("Air");
  air->AddComponent<Atmosphere>()->timeOfDay = TimeOfDay::Noon;
  Camera* cam = MakeCamera({0, 5, 0});
  cam->farClipPlane = 5000;
  const Color dark{0.15f, 0.12f, 0.1f, 1};
  // The same dark box near and far, about the same size on screen.
  const Vector3 nearAt{-4, 5, 25}, farAt{60, 5, 1200};
  MakeMesh(BuiltinMesh::Cube, nearAt, dark, {3, 3, 3});
  MakeMesh(BuiltinMesh::Cube, farAt, dark, {144, 144, 144});
  // See-through things draw after the sky.
  GameObject* pane = GameObject::Create("Pane");
  pane->transform()->SetPosition({4, 5, 20});
  pane->transform()->SetLocalScale({3, 3, 3});
  pane->AddComponent<SpriteRenderer>()->color = {0.9f, 0.1f, 0.1f, 0.9f};
  Frame();
  EXPECT_TRUE(Dominant(At(On(cam, {4, 5, 20})), 0));
  const Rgba nearPixel = At(On(cam, nearAt)), farPixel = At(On(cam, farAt));
  // The sky just above the far box, at the same height on screen as its top.
  const Rgba sky = At(On(cam, farAt + Vector3{0, 200, 0}));
  EXPECT_GT(Brightness(farPixel), Brightness(nearPixel) + 120);
  EXPECT_LT(Difference(farPixel, sky), Difference(nearPixel, sky) / 2) << "the far box all but fades into the sky";
  EXPECT_FALSE(IsSky(At(2, kHeight - 3))) << "a sky dome, not the flat colour";
}

// The sky draws the sun's disc per pixel only while the sun is near the view: wherever it
// stands in the picture, to the corners, with clouds or without, the disc shows.
TEST_F(RenderTest, TheSunsDiscShowsWhereverItIsInTheView) {
  auto* air = GameObject::Create("Air")->AddComponent<Atmosphere>();
  air->timeOfDay = TimeOfDay::Dawn;  // a low sun: the view can turn freely round it
  const Vector3 sun = air->look().sunDirection;
  const float sunYaw = std::atan2(sun.x, sun.z) * Mathf::Rad2Deg, sunPitch = -std::asin(sun.y) * Mathf::Rad2Deg;
  Camera* cam = MakeCamera({0, 0, 0});
  const float halfV = cam->fieldOfView * 0.5f;
  const float halfH = std::atan(std::tan(halfV * Mathf::Deg2Rad) * cam->aspect()) * Mathf::Rad2Deg;
  struct Case {
    float across, up;  // where the sun stands, as shares of the view's half-angles
  } cases[] = {{0, 0}, {0.92f, 0}, {-0.92f, 0}, {0, 0.88f}, {0, -0.88f}, {0.9f, 0.85f}, {-0.9f, -0.85f}};
  for (float clouds : {0.0f, 0.3f})
    for (const Case& c : cases) {
      air->cloudCover = clouds;
      cam->transform()->SetEulerAngles({sunPitch + c.up * halfV, sunYaw - c.across * halfH, 0});
      Frame();
      const Vector2 at = On(cam, sun * 1000);
      ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << c.across << "," << c.up;
      EXPECT_GT(Brightness(At(at)), 690) << "the disc at " << c.across << "," << c.up << " clouds " << clouds;
      // Well beside it the sky is its plain colour.
      const Vector2 beside{at.x < kWidth / 2 ? at.x + 60 : at.x - 60, at.y};
      EXPECT_LT(Brightness(At(beside)), Brightness(At(at)) - 60);
    }
}

TEST_F(RenderTest, WhatTheCameraCannotSeeIsNotDrawnAndRepeatsAreBatched) {
  MakeCamera({0, 0, -10});
  renderer().SetQuality(RenderQuality::Of(QualityPreset::Low));  // no shadow pass: the counts are the view's
  MeshRenderer* behind = MakeMesh(BuiltinMesh::Sphere, {0, 0, -30}, kGrey);
  MeshRenderer* beyond = MakeMesh(BuiltinMesh::Sphere, {0, 0, 5000}, kGrey);
  for (int i = 0; i < 50; ++i) MakeMesh(BuiltinMesh::Cube, {-5 + 0.2f * static_cast<float>(i), 0, 5}, Color{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f});
  Frame();
  EXPECT_EQ(renderer().lastFrame().meshes, 52);
  EXPECT_EQ(renderer().lastFrame().drawn, 50) << "the one behind and the one past the draw distance are culled";
  EXPECT_EQ(renderer().lastFrame().drawCalls, 1) << "fifty cubes in one instanced call";

  behind->transform()->SetPosition({0, 0, 2});
  beyond->transform()->SetPosition({1, 0, 3});
  Frame();
  EXPECT_EQ(renderer().lastFrame().drawn, 52);
  EXPECT_EQ(renderer().lastFrame().drawCalls, 2);
}

TEST_F(RenderTest, ACameraHiddenBehindALaterClearingOneIsSkipped) {
  MakeCamera({0, 0, -10}, {}, 0);
  Camera* top = MakeCamera({0, 0, -10}, {}, 1);
  Frame();
  EXPECT_EQ(renderer().lastFrame().cameras, 2);
  EXPECT_EQ(renderer().lastFrame().camerasDrawn, 1);
  top->SetRect({0.5f, 0, 0.5f, 1});  // covering half: both draw
  Frame();
  EXPECT_EQ(renderer().lastFrame().camerasDrawn, 2);
}

TEST_F(RenderTest, SpritesShowTheirPicture) {
  Camera* cam = MakeCamera({0, 0, -5});
  GameObject* flag = GameObject::Create("Finish");
  flag->transform()->SetLocalScale({3, 3, 3});
  auto* s = flag->AddComponent<SpriteRenderer>();
  s->sprite.name = "finish";
  ASSERT_TRUE(s->sprite.Resolve());
  GameObject* canvas = MakeCanvas();
  GameObject* coin = MakeWidget(canvas, {10, 10}, {64, 64});
  auto* image = coin->AddComponent<Image>();
  image->sprite.name = "icon_coin";
  ASSERT_TRUE(image->sprite.Resolve());
  Frame();
  // The chequered flag: both near-white and near-black squares inside its square on screen.
  const Vector3 lo = cam->WorldToScreenPoint({-1.2f, -1.2f, 0}), hi = cam->WorldToScreenPoint({1.2f, 1.2f, 0});
  int white = 0, black = 0;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); y += 2)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); x += 2) {
      const Rgba p = At(x, y);
      white += Brightness(p) > 700;
      black += Brightness(p) < 80;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20);
  const Rgba gold = At(42, 42 + 14);  // in the coin, off its star
  EXPECT_TRUE(Dominant(gold, 0) || (gold[0] > 200 && gold[1] > 140 && gold[2] < 120)) << gold[0] << "," << gold[1] << "," << gold[2];
  EXPECT_TRUE(IsSky(At(5, 5))) << "outside the picture";

  // A name no painter knows is no sprite.
  EXPECT_EQ(Sprite::Find("no-such-picture"), nullptr);
}
}  // namespace
