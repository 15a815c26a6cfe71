/*
 * Checks how a camera maps world points to viewport and screen points, how screen points become
 * rays back into the world, and which camera counts as the main one. Nothing is drawn: the results
 * depend only on the camera's transform, its field of view, its rectangle and the shared screen
 * size. The fixture sets that size to 1920 x 1080 before each test, and the expected pixels are
 * worked out from it unless a test sets another. Projected points carry viewport fractions or
 * pixels in x and y, and the depth along the view axis in z.
 */
#include <cmath>

#include "platform/core/CoreFixture.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {
class CameraTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Screen::SetSize(1920, 1080);
  }
  // The screen size is reached through static calls and some tests leave it changed, one at 1000 x
  // 500, so it is put back here.
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    CoreTest::TearDown();
  }
  // Sets only the tag and the pose. Field of view and rectangle keep their defaults, and several
  // tests count on those being 60 degrees and the whole screen.
  Camera* Make(Vector3 pos, Vector3 euler, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create("cam");
    o->SetTag(tag);
    o->transform()->SetPosition(pos);
    o->transform()->SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

// A failure in here is reported at these lines and not at the caller's, which is why the loops
// below add a SCOPED_TRACE naming their case.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, PointsAlongTheViewAxisProjectToTheViewCentreAtTheirDepth) {
  const std::pair<Vector3, Vector3> placements[] = {
      {{0, 0, 0}, {0, 0, 0}},     {{10, -3, 7}, {0, 90, 0}}, {{0, 50, 0}, {90, 0, 0}},
      {{1, 2, 3}, {30, 200, 15}}, {{-5, 5, -5}, {-45, 0, 120}}};
  for (auto [pos, euler] : placements) {
    Camera* cam = Make(pos, euler);
    const Transform* t = cam->transform();
    for (float d : {0.5f, 10.0f, 400.0f}) {
      SCOPED_TRACE(testing::Message() << "euler " << euler.x << "," << euler.y << "," << euler.z << " d " << d);
      // The tolerance grows with depth because float rounding does: at 400 it is 1e-4 + 4e-4 =
      // 5e-4, while neighbouring floats there are already about 3e-5 apart.
      ExpectNear(cam->WorldToViewportPoint(pos + t->forward() * d), {0.5f, 0.5f, d}, 1e-4f + 1e-6f * d);
      // Behind the camera the depth is negative; in its own plane it is zero, and still finite.
      EXPECT_LT(cam->WorldToViewportPoint(pos - t->forward() * d).z, 0.0f);
      // A point straight to the side has depth zero, so a plain perspective division would give
      // infinity or NaN here.
      const Vector3 side = cam->WorldToViewportPoint(pos + t->right() * d);
      EXPECT_NEAR(side.z, 0.0f, 1e-4f);
      EXPECT_TRUE(side.IsFinite());
    }
  }
}

TEST_F(CameraTest, ViewEdgesFollowFieldOfViewAndAspectInTheLeftHandedFrame) {
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 60;
  // The field of view is the full vertical angle, so half of it, 30 degrees, reaches the top edge:
  // tan(30) * 10 is about 5.77. The side edge is that times the aspect, about 10.26.
  const float half = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;  // half height at depth 10
  const float aspect = 1920.0f / 1080.0f;
  EXPECT_NEAR(cam->aspect(), aspect, 1e-6f);
  ExpectNear(cam->WorldToViewportPoint({0, half, 10}), {0.5f, 1, 10});
  ExpectNear(cam->WorldToViewportPoint({0, -half, 10}), {0.5f, 0, 10});
  // +x is to the right when looking along +z (left-handed, y up).
  ExpectNear(cam->WorldToViewportPoint({half * aspect, 0, 10}), {1, 0.5f, 10});
  // Halfway from the centre to the left edge is 0.25, and halfway to the top is 0.75.
  ExpectNear(cam->WorldToViewportPoint({-half * aspect / 2, half / 2, 10}), {0.25f, 0.75f, 10});
  ExpectNear(cam->WorldToScreenPoint({half * aspect, half, 10}), {1920, 1080, 10}, 1e-2f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10}, 1e-3f);

  // Turned 90 degrees to the right, the camera looks along +x and +z is to its left.
  Camera* turned = Make({0, 0, 0}, {0, 90, 0});
  EXPECT_LT(turned->WorldToViewportPoint({10, 0, 5}).x, 0.5f);
  EXPECT_GT(turned->WorldToViewportPoint({10, 0, -5}).x, 0.5f);
}

TEST_F(CameraTest, SmallViewportRectangleMapsToItsOwnPixels) {
  // A 200 x 200 pixel view in the lower-left corner, for several screens.
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {800, 1280}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    ASSERT_TRUE(Screen::SetSize(w, h));
    Camera* cam = Make({0, 100, 0}, {90, 0, 0});  // looking straight down
    // The rectangle is given in fractions of the screen, so it must be worked out again for each
    // size: on 1280 x 720 it is 0.15625 wide and about 0.278 high, which is 200 pixels both ways.
    cam->SetRect({0, 0, 200.0f / w, 200.0f / h});
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-5f) << "square in pixels";
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {100, 100, 100}, 1e-3f);
    // The camera is 100 above the ground and keeps its default 60 degrees, so the view reaches
    // about 57.7 units from the centre to each edge.
    const float half = std::tan(30.0f * Mathf::Deg2Rad) * 100.0f;
    // Looking down with no roll, world +z is the top of the view and +x its right.
    ExpectNear(cam->WorldToScreenPoint({half, 0, half}), {200, 200, 100}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({-half, 0, -half}), {0, 0, 100}, 1e-2f);
    ExpectNear(cam->WorldToViewportPoint({half / 2, 0, 0}), {0.75f, 0.5f, 100});
  }
  // A rectangle away from the origin shifts screen points, not viewport points.
  Screen::SetSize(1000, 500);
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  cam->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
  ExpectNear(cam->WorldToViewportPoint({0, 0, 3}), {0.5f, 0.5f, 3});
  // The view covers 500 to 1000 by 250 to 500 pixels, so its centre is at 750, 375.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {750, 375, 3}, 1e-3f);
}

// A ray through a screen point meets, at any depth, points that project back onto it; a
// layout rectangle drawn through the camera is hit where the ray crosses its plane.
TEST_F(CameraTest, ScreenRaysProjectBackToTheirPixelAndReachRectanglesSeenThroughTheCamera) {
  struct Case {
    Vector3 pos, euler;
    ViewportRect rect;
  };
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
                        {{5, 10, -3}, {30, 45, 10}, {0, 0, 1, 1}},
                        {{0, 100, 0}, {90, 0, 0}, {0.5f, 0.25f, 0.25f, 0.5f}}};
  for (const Case& c : cases) {
    Camera* cam = Make(c.pos, c.euler);
    cam->SetRect(c.rect);
    // In the last case the view covers 960 to 1440 by 270 to 810 pixels. The first point then lies
    // on its left edge and the third outside it, so a ray must not depend on the point being
    // inside the view.
    for (Vector2 screen : {Vector2{960, 540}, Vector2{1100, 700}, Vector2{1500, 300}}) {
      SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << " at " << screen.x << "," << screen.y);
      Vector3 origin, dir;
      ASSERT_TRUE(cam->View().ScreenPointToRay(screen, origin, dir));
      EXPECT_NEAR(dir.Magnitude(), 1, 1e-5f);
      for (float t : {1.0f, 50.0f}) {
        const Vector3 back = cam->WorldToScreenPoint(origin + dir * t);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_GT(back.z, 0);
      }
    }
    GameObject::Destroy(cam->gameObject());
  }
  Camera* flat = Make({0, 0, 0}, {0, 0, 0});
  flat->SetRect({0, 0, 0, 1});
  Vector3 origin, dir;
  EXPECT_FALSE(flat->View().ScreenPointToRay({10, 10}, origin, dir)) << "a rectangle without area";

  // RectTransform gets its rays through this static hook, so it is set before the calls below that
  // pass a camera.
  RectTransform::cameraRay = &Camera::ScreenRay;
  Camera* cam = Make({0, 0, -10}, {0, 0, 0});
  GameObject* panel = GameObject::Create("Panel");
  auto* rt = panel->AddComponent<RectTransform>();
  // The panel is centred on the origin and reaches 2 units each way, so 1.5 is inside and 2.5
  // outside.
  rt->SetSizeDelta({4, 4});
  Vector3 world;
  ASSERT_TRUE(rt->ScreenPointToWorldPoint({960, 540}, cam, world));
  ExpectNear(world, {0, 0, 0});
  const Vector3 corner = cam->WorldToScreenPoint({1.5f, 1.5f, 0});
  EXPECT_TRUE(rt->ContainsScreenPoint({corner.x, corner.y}, cam));
  const Vector3 outside = cam->WorldToScreenPoint({2.5f, 0, 0});
  EXPECT_FALSE(rt->ContainsScreenPoint({outside.x, outside.y}, cam));
}

TEST_F(CameraTest, DegenerateSettingsStayFinite) {
  Camera* cam = Make({0, 0, 0}, {0, 0, 0});
  // A size without area is refused and the earlier one stays in force.
  EXPECT_FALSE(Screen::SetSize(0, 1080));
  EXPECT_EQ(Screen::width(), 1920);
  for (ViewportRect r : {ViewportRect{0, 0, 0, 0}, ViewportRect{0, 0, 1, -1}}) {
    cam->SetRect(r);
    EXPECT_TRUE(std::isfinite(cam->aspect()));
    EXPECT_TRUE(cam->WorldToScreenPoint({1, 1, 5}).IsFinite());
  }
  cam->SetRect({});
  // Half of 180 degrees has no finite tangent, 0 gives a view of no height to divide by, and a NaN
  // would spread through every later step.
  for (float fov : {0.0f, 180.0f, -10.0f, NAN}) {
    cam->fieldOfView = fov;
    EXPECT_TRUE(cam->WorldToViewportPoint({1, 1, 5}).IsFinite()) << fov;
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = Make({}, {});
  Camera* off = Make({}, {}, "MainCamera");
  Camera* disabled = Make({}, {}, "MainCamera");
  Camera* second = Make({}, {}, "MainCamera");
  Camera* third = Make({}, {}, "MainCamera");
  // Both are tagged and were made before the expected camera, so returning the second one shows
  // that they are skipped.
  off->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  GameObject::Destroy(second->gameObject());
  // No frame runs in between: a destroyed camera must stop being the main one at once.
  EXPECT_EQ(Camera::main(), third);
  third->gameObject()->SetActive(false);
  // The untagged camera is still enabled and active here, so the tag is required and there is no
  // fallback.
  EXPECT_EQ(Camera::main(), nullptr);
  off->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), off);
  EXPECT_NE(untagged, nullptr);
}
}  // namespace
