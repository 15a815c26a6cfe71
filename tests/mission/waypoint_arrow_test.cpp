// The waypoint marker in flight: over the next ring with its distance while the ring is in view,
// an arrow at the screen's edge when it is not, and on to the finish gate and the landing spot.
#include <string>

#include "mission/GameManger.h"
#include "mission/ObjectiveLine.h"
#include "mission/PlayFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
class WaypointArrowTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Fly(1280, 720);
  }
  Transform* Target() { return Obj("/Canvas/Objective")->GetComponent<ObjectiveLine>()->target(); }
  Rect Marker() { return RectTransform::Of(Obj("/Canvas/Waypoint/Marker"))->screenRect(); }
  std::string Distance() { return Obj("/Canvas/Waypoint/Distance")->GetComponent<Text>()->text; }
  // Cp's own step on a pass, without the physics contact.
  void Pass(const std::string& ring, const std::string& next) {
    Obj(ring)->SetActive(false);
    if (!next.empty()) Obj(next)->SetActive(true);
    Frame();
  }
};

TEST_F(WaypointArrowTest, TheMarkerSitsOverTheNextRingWithItsDistance) {
  GameObject* ring = Obj("/Levels/Level1/Checkpoints/Ring0");
  EXPECT_EQ(Target(), ring->transform());
  ASSERT_TRUE(On("/Canvas/Waypoint/Marker"));
  const Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vector3 at = cam->WorldToScreenPoint(ring->transform()->position() + Vector3{0, 9, 0});
  const Rect r = Marker();
  EXPECT_NEAR(r.x + r.width / 2, at.x, 2);
  EXPECT_NEAR(r.y + r.height / 2, at.y, 2);
  const float metres = (ring->transform()->position() - cam->transform()->position()).Magnitude();
  EXPECT_EQ(Distance(), std::to_string(static_cast<int>(metres)) + " m");
}

// Behind the pilot the arrow sits at the side to turn toward, pointing that way.
TEST_F(WaypointArrowTest, ARingBehindGetsAnArrowOnTheSideToTurnToward) {
  Transform* ring = Obj("/Levels/Level1/Checkpoints/Ring0")->transform();
  const Transform* eye = Camera::main()->transform();
  Vector3 back = eye->forward() * -1, right = eye->right();
  back.y = right.y = 0;
  struct Case {
    const char* what;
    float side;  // metres to the pilot's right
    bool onTheRight;
  };
  for (const Case c : {Case{"behind on the right", 40, true}, Case{"behind on the left", -40, false}}) {
    SCOPED_TRACE(c.what);
    ring->SetPosition(eye->position() + back.Normalized() * 300 + right.Normalized() * c.side);
    Frame();
    const Rect r = Marker();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    EXPECT_NEAR(cy, 446, 40) << "on the side, above the rotor slider and the gauge";
    if (c.onTheRight)
      EXPECT_GT(cx, 1180);
    else
      EXPECT_LT(cx, 100);
    const float turn = Obj("/Canvas/Waypoint/Marker")->transform()->eulerAngles().z;
    // The sprite points down; turned by +90 it points right, by -90 (270) left.
    EXPECT_NEAR(turn, c.onTheRight ? 90.0f : 270.0f, 1);
  }
  EXPECT_EQ(Distance().back(), 'm');
}

// Off the screen in front, the arrow slides along the edge but stays out of the overlay's
// corners, where the gauges, the radar, the rotor slider and the buttons are.
TEST_F(WaypointArrowTest, AnArrowAtTheEdgeStaysClearOfTheOverlaysCorners) {
  Transform* ring = Obj("/Levels/Level1/Checkpoints/Ring0")->transform();
  const Transform* eye = Camera::main()->transform();
  struct Case {
    const char* what;
    float right, up;  // metres from the pilot's line of sight, 60 m ahead
  };
  for (const Case c : {Case{"low on the right", 800, -200}, Case{"low on the left", -800, -200},
                       Case{"high on the right", 800, 250}, Case{"far below, a little right", 60, -900},
                       Case{"far below, well right", 400, -900}, Case{"far above, well left", -400, 900}}) {
    SCOPED_TRACE(c.what);
    ring->SetPosition(eye->position() + eye->forward() * 60 + eye->right() * c.right + eye->up() * c.up - Vector3{0, 9, 0});
    Frame();
    const Rect r = Marker();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    EXPECT_TRUE(cx > 0 && cx < 1280 && cy > 0 && cy < 720) << cx << "," << cy;
    if (cx < 0.3f * 1280 - 1 || cx > 0.7f * 1280 + 1) {
      EXPECT_GE(cy, 0.56f * 720 - 1) << "at the side, above the gauges and the slider";
      EXPECT_LE(cy, 0.68f * 720 + 1) << "at the side, below the top corners";
    }
    if (cy < 0.2f * 720 || cy > 0.8f * 720) {
      EXPECT_GE(cx, 0.3f * 1280 - 1) << "at the top or bottom, clear of the corners";
      EXPECT_LE(cx, 0.7f * 1280 + 1) << "at the top or bottom, clear of the corners";
    }
    EXPECT_TRUE(c.right > 0 ? cx > 640 : cx < 640) << "on the target's side";
  }
}

TEST_F(WaypointArrowTest, AfterTheRingsItPointsToTheFinishThenTheLandingSpot) {
  for (int i = 0; i < 10; ++i) {
    const std::string ring = "/Levels/Level1/Checkpoints/Ring" + std::to_string(i);
    const std::string next =
        i < 9 ? "/Levels/Level1/Checkpoints/Ring" + std::to_string(i + 1) : "/Levels/Level1/Checkpoints/Finish";
    EXPECT_EQ(Target(), Obj(ring)->transform()) << ring;
    Pass(ring, next);
  }
  EXPECT_EQ(Target(), Obj("/Levels/Level1/Checkpoints/Finish")->transform());
  Pass("/Levels/Level1/Checkpoints/Finish", "");
  EXPECT_EQ(Target(), Obj("/Markers/Landing1")->transform());
  EXPECT_TRUE(On("/Canvas/Waypoint/Marker"));
}
TEST_F(WaypointArrowTest, AFailedLevelShowsNoObjectiveAndNoMarker) {
  ASSERT_TRUE(On("/Canvas/Waypoint/Marker"));
  Obj("/GameManager")->GetComponent<GameManger>()->Fail();
  Frame();
  EXPECT_FALSE(On("/Canvas/Waypoint/Marker"));
  EXPECT_FALSE(On("/Canvas/Waypoint/Distance"));
  EXPECT_EQ(Obj("/Canvas/Objective")->GetComponent<Text>()->text, "");
}
}  // namespace
