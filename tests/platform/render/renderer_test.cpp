#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/render/RenderFixture.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};

std::string LogText() {
  std::string all;
  for (const std::string& line : Log::Lines()) all += line + "\n";
  return all;
}

TEST_F(RenderTest, ClearColourMeshAndWidgetLandWhereTheirComponentsSay) {
  MakeCamera({0, 0, -5});
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {2, 2, 2});
  GameObject* canvas = MakeCanvas();
  GameObject* gauge = MakeWidget(canvas, {10, 180}, {100, 40});
  auto* image = gauge->AddComponent<Image>();
  image->color = {0.1f, 0.8f, 0.2f, 1};
  // Half of 100 pixels fills x from 10 to 60, so the probes below at x = 35 and x = 85 fall on
  // either side of the edge.
  image->SetFillAmount(0.5f);
  Frame();
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);

  EXPECT_TRUE(IsSky(At(2, 2))) << "lower left";
  EXPECT_TRUE(IsSky(At(kWidth - 3, kHeight - 3))) << "upper right";
  EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0)) << "the cube's face toward the camera";
  // The image covers the left half of its rectangle: a gauge at half.
  const Rect r = RectTransform::Of(gauge)->screenRect();
  EXPECT_EQ(r, (Rect{10, 180, 100, 40}));
  EXPECT_TRUE(Near(At(r.x + r.width * 0.25f, r.y + r.height * 0.5f), Bytes(image->color)));
  EXPECT_TRUE(IsSky(At(r.x + r.width * 0.75f, r.y + r.height * 0.5f))) << "beyond the fill";
  EXPECT_TRUE(IsSky(At(r.x + 10, r.y - 3))) << "just below the rectangle";
  EXPECT_TRUE(IsSky(At(r.x + 10, r.y + r.height + 2))) << "just above the rectangle";

  // The same frame as a picture.
  const std::string png = ::testing::TempDir() + "render_fixture.png";
  std::string error;
  ASSERT_TRUE(renderer().SavePng(png, error)) << error;
  std::ifstream f(png, std::ios::binary);
  // Zeroed first, so a file shorter than the signature fails the comparison. The letters start at
  // the second byte of a PNG file.
  char sig[8] = {};
  f.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove(png);
}

TEST_F(RenderTest, DrawnWhereTheCameraProjectsIt) {
  // A camera turned and off the origin; small balls where its projection says they appear.
  Camera* cam = MakeCamera({3, 4, -6}, {20, -15, 10});
  const Transform* ct = cam->transform();
  // Given along the camera's own axes, so both stay in view however it is turned: one 8 ahead, to
  // the right and up, the other 15 ahead, to the left and down.
  const Vector3 spots[] = {ct->position() + ct->forward() * 8 + ct->right() * 2.5f + ct->up() * 1.2f,
                           ct->position() + ct->forward() * 15 - ct->right() * 5 - ct->up() * 2};
  MakeMesh(BuiltinMesh::Sphere, spots[0], kBlue, {0.6f, 0.6f, 0.6f});
  // The second one below a moved, turned and scaled parent, at the same world place.
  GameObject* parent = GameObject::Create("Parent");
  // The parent is posed before the ball is attached. Moved afterwards, it would carry the ball
  // away from spots[1].
  parent->transform()->SetPosition({-7, 2, 5});
  parent->transform()->SetEulerAngles({10, 70, -20});
  parent->transform()->SetLocalScale({2, 0.5f, 1.5f});
  MakeMesh(BuiltinMesh::Sphere, spots[1], kBlue, {0.6f, 0.6f, 0.6f})->transform()->SetParent(parent->transform());
  Frame();
  for (Vector3 s : spots) {
    const Vector3 p = cam->WorldToScreenPoint(s);
    SCOPED_TRACE(testing::Message() << "screen " << p.x << "," << p.y);
    ASSERT_GT(p.x, 5);
    ASSERT_LT(p.x, kWidth - 5);
    ASSERT_GT(p.y, 5);
    ASSERT_LT(p.y, kHeight - 5);
    EXPECT_TRUE(Dominant(At(p.x, p.y), 2));
  }
  // Mirrored about the view axis there is nothing: the frame is not flipped.
  const Vector3 p = cam->WorldToScreenPoint(spots[0]);
  // The first ball is 2.5/8 right and 1.2/8 up, so its mirror image is at about -0.31, -0.15. The
  // second ball is close by at -0.33, -0.13: a larger one, or a small move, could cover this
  // pixel.
  EXPECT_TRUE(IsSky(At(kWidth - p.x, kHeight - p.y)));
}

TEST_F(RenderTest, CamerasDrawInOrderOfDepthIntoTheirRectangles) {
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {3, 3, 3});
  MakeMesh(BuiltinMesh::Cube, {100, 0, 0}, kBlue, {3, 3, 3});
  struct Case {
    // The corner camera wins with the greater depth and loses with the smaller; at equal depth the
    // camera made later is drawn on top.
    float fullDepth, cornerDepth;
    bool cornerOnTop;
  };
  for (Case c : {Case{0, 1, true}, Case{1, 0, false}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "depths " << c.fullDepth << " and " << c.cornerDepth);
    // Drops the cameras of the previous pass, which would otherwise break the count of two.
    platform->runtime().LoadSceneNow("empty");
    MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {3, 3, 3});
    MakeMesh(BuiltinMesh::Cube, {100, 0, 0}, kBlue, {3, 3, 3});
    MakeCamera({0, 0, -5}, {}, c.fullDepth);
    Camera* corner = MakeCamera({100, 0, -5}, {}, c.cornerDepth);
    corner->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    Frame();
    // When the full view is drawn last, its own red cube has to reach this pixel, which a cube 3
    // wide does.
    EXPECT_TRUE(Dominant(At(kWidth * 3 / 4, kHeight * 3 / 4), c.cornerOnTop ? 2 : 0)) << "upper right quarter";
    EXPECT_TRUE(Dominant(At(kWidth / 2 - 20, kHeight / 2 - 20), 0)) << "the full view's cube";
    EXPECT_EQ(renderer().lastFrame().cameras, 2);
  }
}

// The menu's flight is drawn every second frame; between, the last picture is shown again
// from the offscreen picture, whether or not the world is drawn smaller than the screen.
// Without such a backdrop, a full-size world is drawn straight to the screen.
TEST_F(RenderTest, ABackdropDrawnEveryFewFramesShowsItsLastPictureBetween) {
  MeshRenderer* cube = MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {3, 3, 3});
  MakeCamera({0, 0, -5})->drawEvery = 2;
  Camera* backdrop = MakeCamera({0, 0, -5});
  backdrop->drawEvery = 2;
  RenderQuality stretched = RenderQuality::Of(QualityPreset::Low);
  ASSERT_LT(stretched.renderScale, 1);
  RenderQuality full = stretched;
  full.renderScale = 1, full.fxaa = false, full.msaaSamples = 0;
  for (const RenderQuality& q : {stretched, full}) {
    SCOPED_TRACE(q.renderScale);
    renderer().SetQuality(q);
    cube->color = kRed;
    Frame();  // the picture made afresh at this size is drawn
    int drawn = 0, kept = 0;
    for (int i = 0; i < 6; ++i) {
      cube->color = i % 2 ? kRed : kBlue;  // changes every frame: a kept picture shows the old one
      Frame();
      const Renderer::Stats& s = renderer().lastFrame();
      EXPECT_EQ(s.camerasDrawn + s.camerasKept, 1);
      drawn += s.camerasDrawn, kept += s.camerasKept;
      EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0)) << "frame " << i << ": only the red frames are drawn";
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(kept, 3);
  }

  backdrop->drawEvery = 1;
  for (int i = 0; i < 2; ++i) {
    cube->color = i % 2 ? kBlue : kRed;
    Frame();
    EXPECT_EQ(renderer().lastFrame().camerasDrawn, 1);
    EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), i % 2 ? 2 : 0)) << "frame " << i;
  }
}

// A full-screen opaque page hides the world: the cameras under it are left out, and once it
// goes the world is drawn afresh, not shown as the picture kept from before the page, whatever
// the kept picture's age. A see-through fill over the page still blends with it.
TEST_F(RenderTest, CamerasUnderAnOpaquePageAreLeftOutAndDrawnAfreshOnceItGoes) {
  MeshRenderer* cube = MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {20, 20, 1});
  MakeCamera({0, 0, -5})->drawEvery = 2;
  renderer().SetQuality(RenderQuality::Of(QualityPreset::Low));  // offscreen: a picture can be kept
  GameObject* canvas = MakeCanvas();
  constexpr Color kPage{0.1f, 0.8f, 0.2f, 1};
  GameObject* page = MakeWidget(canvas, {-40, -40}, {kWidth + 80, kHeight + 80});  // its round corners off the screen
  page->AddComponent<Image>()->color = kPage;
  GameObject* veil = MakeWidget(canvas, {10, 10}, {40, 40});
  veil->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  for (int covered = 1; covered <= 2; ++covered) {
    SCOPED_TRACE(testing::Message() << covered << " frames under the page");
    page->SetActive(false), veil->SetActive(false);
    cube->color = kRed;
    do Frame();  // until the red world is drawn: it is the picture kept under the page
    while (renderer().lastFrame().camerasDrawn == 0);
    page->SetActive(true), veil->SetActive(true);
    for (int i = 0; i < covered; ++i) {
      Frame();
      EXPECT_EQ(renderer().lastFrame().camerasDrawn + renderer().lastFrame().camerasKept, 0);
      EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Bytes(kPage))) << "the page";
      EXPECT_TRUE(Near(At(30, 30), Bytes({0.55f, 0.9f, 0.6f, 1}), 4)) << "the veil over it";
    }
    page->SetActive(false), veil->SetActive(false);
    cube->color = kBlue;
    Frame();
    EXPECT_EQ(renderer().lastFrame().camerasDrawn, 1);
    EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 2)) << "the world as it is now";
  }
}

// The stretched world is copied round an opaque panel and not under it: it still shows on
// every side of the panel, whichever way up the screen is.
TEST_F(RenderTest, TheStretchedWorldShowsAllRoundAnOpaquePanel) {
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {20, 20, 1});
  MakeCamera({0, 0, -5});
  renderer().SetQuality(RenderQuality::Of(QualityPreset::Low));
  GameObject* panel = MakeWidget(MakeCanvas(), {100, 60}, {160, 80});
  panel->AddComponent<Image>()->color = kBlue;
  Frame();
  EXPECT_TRUE(Dominant(At(180, 100), 2)) << "the panel";
  // Just outside each side and corner of the panel (100..260 by 60..140), and far from it.
  for (Vector2 p : {Vector2{96, 100}, Vector2{264, 100}, Vector2{180, 56}, Vector2{180, 144}, Vector2{96, 56},
                    Vector2{264, 144}, Vector2{5, 5}, Vector2{315, 235}})
    EXPECT_TRUE(Dominant(At(p), 0)) << "the world at " << p.x << "," << p.y;
}

// The player's resolution scale shrinks the world's picture on top of the preset's own scale;
// the overlay stays at the window's size.
TEST_F(RenderTest, ThePlayersResolutionScaleShrinksTheWorldsPicture) {
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {20, 20, 1});
  MakeCamera({0, 0, -5});
  RenderQuality full = RenderQuality::Of(QualityPreset::Low);
  full.renderScale = 1, full.fxaa = false, full.msaaSamples = 0;
  struct Case {
    float preset, player;
    int width, height;
  };
  for (Case c : {Case{1, 1, 320, 240}, Case{1, 0.5f, 160, 120}, Case{0.5f, 1, 160, 120}, Case{0.5f, 0.5f, 80, 60},
                 Case{1, 0.1f, 160, 120}, Case{1, std::nanf(""), 320, 240}}) {
    SCOPED_TRACE(testing::Message() << "preset " << c.preset << ", player " << c.player);
    full.renderScale = c.preset;
    renderer().SetQuality(full);
    SettingsValues v = PlayerSettings::Current();
    v.display.resolutionScale = c.player;
    PlayerSettings::Set(v);
    Frame();
    EXPECT_EQ(renderer().lastFrame().worldWidth, c.width);
    EXPECT_EQ(renderer().lastFrame().worldHeight, c.height);
    EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0)) << "stretched over the screen";
    EXPECT_TRUE(Dominant(At(kWidth - 2, kHeight - 2), 0));
  }
}

// Solids are drawn without their back faces; a mirroring scale turns their winding over, and
// they must still show their outsides. A blue box inside shows if the near side were dropped.
TEST_F(RenderTest, SolidsShowTheirOutsidesWhateverWayTheyAreScaled) {
  MakeCamera({0, 0, -6});
  MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kBlue, {0.6f, 0.6f, 0.6f});
  for (BuiltinMesh mesh : {BuiltinMesh::Cube, BuiltinMesh::Sphere, BuiltinMesh::Cylinder}) {
    for (Vector3 scale : {Vector3{2, 2, 2}, Vector3{-2, 2, 2}, Vector3{2, -2, 2}, Vector3{-2, -2, -2}}) {
      SCOPED_TRACE(testing::Message() << "mesh " << static_cast<int>(mesh) << ", scale " << scale.x << " " << scale.y << " " << scale.z);
      MeshRenderer* solid = MakeMesh(mesh, {0, 0, 0}, kRed, scale);
      Frame();
      EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0));
      EXPECT_TRUE(Dominant(At(kWidth / 2 + 20, kHeight / 2 + 10), 0));
      solid->gameObject()->SetActive(false);
    }
  }
}

TEST_F(RenderTest, SwitchedOffThingsAreNotDrawn) {
  MakeCamera({0, 0, -5});
  struct Case {
    const char* what;
    // Called on a renderer that has just been drawn. It may destroy the object, so the loop does
    // not touch r afterwards.
    void (*off)(MeshRenderer&);
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r) { r.enabled = false; }},
      {"object inactive", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }},
      {"parent inactive",
       [](MeshRenderer& r) {
         GameObject* p = GameObject::Create("Parent");
         r.transform()->SetParent(p->transform());
         p->SetActive(false);
       }},
      {"removed", [](MeshRenderer& r) { GameObject::Destroy(r.gameObject()); }},
      {"fully transparent", [](MeshRenderer& r) { r.color.a = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer* r = MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, kRed, {2, 2, 2});
    Frame();
    ASSERT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0));
    c.off(*r);
    Frame();
    EXPECT_TRUE(IsSky(At(kWidth / 2, kHeight / 2)));
    // Clears what the case left, such as a hidden cube or its parent. The camera goes with the
    // scene and has to be made again.
    platform->runtime().LoadSceneNow("empty");
    MakeCamera({0, 0, -5});
  }
}

TEST_F(RenderTest, TerrainFollowsItsHeightsWhenTheyChange) {
  MakeCamera({0, 2, -20});
  MeshRenderer* t = MakeMesh(BuiltinMesh::Terrain, {0, 0, 0}, {0.2f, 0.7f, 0.2f, 1});
  t->terrainSize = {40, 10, 20};
  // A 2 by 2 grid, hence four heights. They are shares of terrainSize.y, so 1 stands for 10 units.
  t->heightfieldResolution = 2;
  t->heights = {0, 0, 0, 0};
  Frame();
  // The camera is level, 2 above a flat field: above the middle of the screen is sky.
  const Vector2 above{kWidth / 2.0f, kHeight * 0.75f};
  EXPECT_TRUE(IsSky(At(above)));
  t->heights = {1, 1, 1, 1};  // a plateau 10 high
  // The heights were assigned with no call to announce it; the renderer has to notice by itself.
  Frame();
  EXPECT_TRUE(Dominant(At(above), 1));
  EXPECT_EQ(renderer().lastFrame().meshes, 1);
}

// This test makes no camera: the canvas is painted without one, and bare places still show the sky
// colour.
TEST_F(RenderTest, WidgetsPaintInHierarchyOrderWithTheirState) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = MakeWidget(canvas, {20, 20}, {200, 100});
  back->AddComponent<Image>()->color = kBlue;
  // Overlaps the first widget from x = 100 to 220 and y = 60 to 120. The probe at 150, 100 is
  // inside that area, the one at 50, 40 on the blue widget alone.
  GameObject* front = MakeWidget(canvas, {100, 60}, {200, 100});  // a later sibling: on top
  front->AddComponent<Image>()->color = kRed;
  auto* button = front->AddComponent<Button>();
  GameObject* slider = MakeWidget(canvas, {20, 180}, {200, 40});
  auto* s = slider->AddComponent<Slider>();
  // Puts the end of the fill at about x = 20 + 200 * 0.25 = 70. The probes at x = 50 and 140 leave
  // room on both sides for the handle.
  s->SetValue(0.25f);
  Frame();
  EXPECT_TRUE(Near(At(50, 40), Bytes(kBlue)));
  EXPECT_TRUE(Near(At(150, 100), Bytes(kRed))) << "the later sibling covers the earlier one";
  // The slider's fill ends where its value is; its handle sits there.
  const Rgba fillA = At(30, 200), fillB = At(120, 200), track = At(200, 200);
  EXPECT_FALSE(Near(fillA, track));
  EXPECT_TRUE(Near(fillA, fillB) || Near(fillB, track)) << "one fill colour, one track colour";
  EXPECT_TRUE(Near(At(20 + 200 * 0.6f, 200), track));
  EXPECT_FALSE(Near(At(20 + 200 * 0.15f, 200), track));

  // Taken before the press, as the reference for the held and the faded look.
  const Rgba idle = At(150, 100);
  platform->ui().events().PointerDown({150, 100});  // held: the button shows it
  Frame();
  const Rgba held = At(150, 100);
  EXPECT_LT(held[0], idle[0] - 20);
  platform->ui().events().PointerUp({150, 100});
  button->interactable = false;  // faded over what lies below
  Frame();
  EXPECT_FALSE(Near(At(150, 100), idle));
  EXPECT_FALSE(Near(At(150, 100), held));

  canvas->GetComponent<Canvas>()->SetEnabled(false);
  Frame();
  EXPECT_TRUE(IsSky(At(50, 40))) << "a switched-off canvas hides its widgets";
  EXPECT_EQ(renderer().lastFrame().uiVertices, 0);
}

TEST_F(RenderTest, APanelsShadowShowsWhereverItsFaceLetsItThrough) {
  // Panels (at least 120 across both ways) cast a shadow; a face that covers the middle of it
  // hides it there, a see-through or partly filled one does not.
  GameObject* canvas = MakeCanvas();
  constexpr Color kSeeThrough{0.2f, 0.3f, 0.9f, 0.7f};
  GameObject* small = MakeWidget(canvas, {10, 10}, {60, 40});  // too small to cast one
  small->AddComponent<Image>()->color = kSeeThrough;
  Frame();
  const Rgba plain = At(40, 30);
  canvas->SetActive(false);

  struct Case {
    const char* what;
    Color face;
    float fill;
    Vector2 probe;  // in the middle of the shadow
    bool darkerThanItsFace;
  } cases[] = {
      {"covered by an opaque face", {0.8f, 0.2f, 0.2f, 1}, 1, {160, 130}, false},
      {"under a see-through face", kSeeThrough, 1, {160, 130}, true},
      {"beyond the fill of a gauge", {0.8f, 0.2f, 0.2f, 1}, 0.4f, {210, 130}, true},
  };
  for (const Case& c : cases) {
    GameObject* ui = MakeCanvas();
    GameObject* panel = MakeWidget(ui, {40, 60}, {240, 140});
    auto* image = panel->AddComponent<Image>();
    image->color = c.face;
    image->SetFillAmount(c.fill);
    Frame();
    const Rgba seen = At(c.probe);
    auto brightness = [](Rgba p) { return p[0] + p[1] + p[2]; };
    const Rgba face = c.fill < 1 ? Bytes(Renderer::kSky) : c.face.a < 1 ? plain : Bytes(c.face);
    if (c.darkerThanItsFace)
      EXPECT_LT(brightness(seen), brightness(face) - 30) << c.what;
    else
      EXPECT_TRUE(Near(seen, face)) << c.what;
    ui->SetActive(false);
  }
}

TEST_F(RenderTest, TextDrawsInsideItsRectangleByItsAlignment) {
  GameObject* canvas = MakeCanvas();
  struct Case {
    TextAnchor alignment;
    int third;  // of the rectangle's width where the short text lands: 0 left, 1 middle, 2 right
  };
  for (Case c : {Case{TextAnchor::MiddleLeft, 0}, Case{TextAnchor::MiddleCenter, 1}, Case{TextAnchor::MiddleRight, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    GameObject* label = MakeWidget(canvas, {10, 100}, {300, 50});
    auto* text = label->AddComponent<Text>();
    text->text = "HI";
    text->fontSize = 40;
    text->alignment = c.alignment;
    text->color = Color::White();
    Frame();
    auto inked = [&](int x0, int x1, int y0, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += !IsSky(At(x, y));
      return n;
    };
    // The rectangle spans y = 100 to 150; the two rows next to it on each side are left unchecked.
    EXPECT_EQ(inked(0, kWidth, 0, 98), 0) << "below the rectangle";
    EXPECT_EQ(inked(0, kWidth, 152, kHeight), 0) << "above the rectangle";
    // Thirds are 100 pixels wide from x = 10. The expected third must hold more than 50 inked
    // pixels and the other two no more than 50, so a few stray ones are tolerated.
    for (int third = 0; third < 3; ++third)
      EXPECT_EQ(inked(10 + 100 * third, 110 + 100 * third, 100, 150) > 50, third == c.third) << "third " << third;
    GameObject::Destroy(label);
  }
}

TEST_F(RenderTest, SpritesAndParticlesShowTheirColour) {
  Camera* cam = MakeCamera({0, 0, -5});
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetPosition({-1.5f, 0, 0});
  auto* sprite = marker->AddComponent<SpriteRenderer>();
  sprite->color = {1, 1, 0, 1};  // unlit: exactly its colour
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition({1.5f, 0, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startSpeed = 0;  // all in one place: one round point
  ps->startSize = 1;
  // Longer than the test runs, so the particles can vanish later through Stop() alone.
  ps->startLifetime = 5;
  ps->startColor = {1, 0, 1, 1};
  ps->burstCount = 3;
  ps->Play();
  Frame();
  const Vector3 sp = cam->WorldToScreenPoint({-1.5f, 0, 0}), pp = cam->WorldToScreenPoint({1.5f, 0, 0});
  EXPECT_TRUE(Near(At(sp.x, sp.y), Bytes(sprite->color)));
  const Rgba fresh = At(pp.x, pp.y);
  EXPECT_TRUE(fresh[0] > 150 && fresh[2] > 150 && fresh[1] < 80) << "magenta";
  EXPECT_EQ(renderer().lastFrame().particles, 3);
  // Takes away the particles already alive; they do not live out their five seconds.
  ps->Stop();
  Frame();
  EXPECT_TRUE(IsSky(At(pp.x, pp.y)));
  EXPECT_EQ(renderer().lastFrame().particles, 0);
}

TEST_F(RenderTest, EveryBuiltinMeshAndWidgetOfASceneFileDraws) {
  ASSERT_TRUE(platform->runtime().LoadSceneNow(ROTORHAWK_TEST_FIXTURES "/platform/render/fixtures/render_scene.json"))
      << LogText();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(renderer().lastFrame().cameras, 1);
  EXPECT_EQ(renderer().lastFrame().meshes, 9);  // eight meshes and a sprite
  EXPECT_GT(renderer().lastFrame().particles, 0);
  EXPECT_GT(renderer().lastFrame().uiVertices, 100);
  EXPECT_TRUE(IsSky(At(2, kHeight - 3)));
  // The gauge hangs 20 pixels in from the upper left, half filled.
  GameObject* gauge = platform->runtime().scene().FindByPath("/Canvas/Gauge");
  ASSERT_NE(gauge, nullptr);
  // The top edge is 20 below the screen's, so the rectangle starts at kHeight - 20 - 30. Half of
  // 200 fills x = 20 to 120, and the probes at 15 and 125 lie just outside at either end.
  EXPECT_EQ(RectTransform::Of(gauge)->screenRect(), (Rect{20, kHeight - 50, 200, 30}));
  EXPECT_TRUE(Near(At(25, kHeight - 35), Bytes(gauge->GetComponent<Image>()->color)));
  EXPECT_TRUE(IsSky(At(15, kHeight - 35)));
  EXPECT_TRUE(IsSky(At(125, kHeight - 35)));
  EXPECT_EQ(LogText().find("renderer"), std::string::npos) << LogText();
}
}  // namespace
