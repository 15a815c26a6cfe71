// The touch stick: outputs and widget placement for presses, drags and releases.
#include <limits>
#include <optional>

#include <gmock/gmock.h>

#include "FlightFixture.h"

namespace {
// The joystick group sits at (-600, -250) from the middle of a 1920 x 1080 overlay.
constexpr Vector2 kCentre{360, 290};
// Makes an event at an offset in pixels from the resting stick: At(25, 0) is the screen point
// (385, 290). The tests can then use the same numbers as the widget positions.
PointerEvent At(float dx, float dy) {
  PointerEvent e;
  e.position = {kCentre.x + dx, kCentre.y + dy};
  return e;
}
}  // namespace

class JoystickTest : public FlightTest {
 protected:
  // The defaults are the common case, so each test names just the settings it changes.
  struct Setup {
    bool moveBase = true, snaps = true;
    ControlMovementDirection axes = ControlMovementDirection::Both;
    float range = 50;
    bool hideOnRelease = false;
  };
  // Configures the stick as scene data would, then switches its group on (which creates it).
  SimpleJoystick& Make(const Setup& s) {
    SimpleJoystick& j = joystick();
    j.MoveBase = s.moveBase;
    j.SnapsToFinger = s.snaps;
    j.JoystickMoveAxis = s.axes;
    j.MovementRange = s.range;
    j.HideOnRelease = s.hideOnRelease;
    // Must come after the fields are set: creation fixes the output scale from MovementRange, and
    // a later change to the range does not alter it.
    Find("/Canvas/GameUI/Joystick").SetActive(true);
    return j;
  }
  // Positions are relative to the joystick group, so (0, 0) is the place of rest for both widgets.
  Vector2 StickAt() { return RectTransform::Of(&Find("/Canvas/GameUI/Joystick/Stick"))->anchoredPosition(); }
  Vector2 BaseAt() { return RectTransform::Of(&Find("/Canvas/GameUI/Joystick/Base"))->anchoredPosition(); }
};

MATCHER_P(Near2, v, "") { return std::fabs(arg.x - v.x) < 1e-3f && std::fabs(arg.y - v.y) < 1e-3f; }

// With a range of 50, a drag to 100 gives output 1 and pulls the base along to 50, so the stick
// stays one range away from it. Without base movement the stick is held on the rim instead: (60,
// 80) has length 100 and is scaled to (30, 40), giving outputs 0.6 and 0.8. After a snapping press
// at x = 20, a drag to x = 45 counts as 25 / 50 = 0.5.
TEST_F(JoystickTest, DragOutputsAndPlacement) {
  struct Case {
    const char* what;
    Setup setup;
    Vector2 press;
    std::optional<Vector2> drag;
    Vector2 out, stick, base;
  } cases[] = {
      {"half way right", {}, {0, 0}, Vector2{25, 0}, {0.5f, 0}, {25, 0}, {0, 0}},
      {"beyond the rim drags the base", {}, {0, 0}, Vector2{100, 0}, {1, 0}, {100, 0}, {50, 0}},
      {"on the rim, no base move", {.moveBase = false}, {0, 0}, Vector2{30, 40}, {0.6f, 0.8f}, {30, 40}, {0, 0}},
      {"held on the rim", {.moveBase = false}, {0, 0}, Vector2{60, 80}, {0.6f, 0.8f}, {30, 40}, {0, 0}},
      {"horizontal only",
       {.axes = ControlMovementDirection::Horizontal}, {0, 0}, Vector2{30, 40}, {0.6f, 0}, {30, 0}, {0, 0}},
      {"vertical only",
       {.axes = ControlMovementDirection::Vertical}, {0, 0}, Vector2{30, 40}, {0, 0.8f}, {0, 40}, {0, 0}},
      {"press snaps, outputs wait for a drag", {}, {20, 10}, std::nullopt, {0, 0}, {20, 10}, {20, 10}},
      {"drag measured from the snapped centre", {}, {20, 10}, Vector2{45, 10}, {0.5f, 0}, {45, 10}, {20, 10}},
      {"no snapping: the press drags at once", {.snaps = false}, {25, 0}, std::nullopt, {0.5f, 0}, {25, 0}, {0, 0}},
      {"no snapping never moves the base", {.snaps = false}, {0, 0}, Vector2{100, 0}, {1, 0}, {50, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case gives a stick that has not been created yet, so its settings
    // take effect, and no base movement carries over.
    ASSERT_TRUE(rt.LoadSceneNow("Flight"));
    SimpleJoystick& j = Make(c.setup);
    j.OnPointerDown(At(c.press.x, c.press.y));
    if (c.drag) j.OnDrag(At(c.drag->x, c.drag->y));
    EXPECT_THAT((Vector2{j.HorizontalValue, j.VerticalValue}), Near2(c.out)) << c.what;
    EXPECT_THAT(StickAt(), Near2(c.stick)) << c.what;
    EXPECT_THAT(BaseAt(), Near2(c.base)) << c.what;
  }
}

TEST_F(JoystickTest, ReleaseReturnsEverythingToRest) {
  SimpleJoystick& j = Make({});
  j.OnPointerDown(At(40, -20));
  j.OnDrag(At(200, 90));
  // Makes sure the drag really moved the base; otherwise the checks after the release would prove
  // nothing.
  ASSERT_NE(BaseAt(), (Vector2{0, 0}));
  j.OnPointerUp(At(200, 90));
  EXPECT_EQ(j.HorizontalValue, 0);
  EXPECT_EQ(j.VerticalValue, 0);
  EXPECT_EQ(StickAt(), (Vector2{0, 0}));
  EXPECT_EQ(BaseAt(), (Vector2{0, 0}));
  j.OnDrag(At(25, 0));  // the next drag measures from the resting centre again
  // 25 / 50 = 0.5. Measured from the old press point at x = 40 it would be negative.
  EXPECT_FLOAT_EQ(j.HorizontalValue, 0.5f);
}

TEST_F(JoystickTest, RangeChangedLaterKeepsTheOutputScale) {
  SimpleJoystick& j = Make({.moveBase = false});
  // The rim follows the new range but the output scale stays at 1 / 50. A drag of 80 is therefore
  // not held back, yet its output of 1.6 is limited to 1, and a drag of 25 still gives 0.5 and not
  // 0.25.
  j.MovementRange = 100;
  j.OnPointerDown(At(0, 0));
  j.OnDrag(At(80, 0));  // inside the new rim, but 80 / 50 of the creation scale
  EXPECT_THAT(StickAt(), Near2(Vector2{80, 0}));
  EXPECT_EQ(j.HorizontalValue, 1);
  j.OnDrag(At(25, 0));
  EXPECT_FLOAT_EQ(j.HorizontalValue, 0.5f);
}

TEST_F(JoystickTest, ZeroRangeGivesFiniteOutputs) {
  // Both ways of handling the rim are tried, as either could divide by the zero range. A NaN
  // output would fail the comparison with 0.
  for (bool moveBase : {true, false}) {
    ASSERT_TRUE(rt.LoadSceneNow("Flight"));
    SimpleJoystick& j = Make({.moveBase = moveBase, .range = 0});
    j.OnPointerDown(At(0, 0));
    j.OnDrag(At(30, 0));
    EXPECT_EQ(j.HorizontalValue, 0) << moveBase;
    EXPECT_EQ(j.VerticalValue, 0) << moveBase;
  }
}

TEST_F(JoystickTest, HideOnReleaseShowsTheStickOnlyWhilePressed) {
  SimpleJoystick& j = Make({.hideOnRelease = true});
  GameObject& base = Find("/Canvas/GameUI/Joystick/Base");
  GameObject& stick = Find("/Canvas/GameUI/Joystick/Stick");
  // The widgets are hidden from creation on, before any press or release.
  EXPECT_FALSE(base.activeSelf());
  EXPECT_FALSE(stick.activeSelf());
  j.OnPointerDown(At(0, 0));
  EXPECT_TRUE(base.activeSelf());
  EXPECT_TRUE(stick.activeSelf());
  j.OnPointerUp(At(0, 0));
  EXPECT_FALSE(base.activeSelf());
  EXPECT_FALSE(stick.activeSelf());
}

// The real pointer path: the overlay routes the press to the stick and the flight model turns.
TEST_F(JoystickTest, PointerDragSteersTheHelicopterInMobileMode) {
  // The controller type has to be chosen before the first frame, in which the set-up reads it.
  settings().controllerType = ControllerType::Mobile;
  Find("/Ground").SetActive(false);
  Frames(1);  // the set-up shows the joystick group
  ASSERT_TRUE(Find("/Canvas/GameUI/Joystick").activeSelf());
  auto& script = platform.input().script();
  script.QueuePointer({PointerPhase::Down, kCentre});
  Frames(1);
  script.QueuePointer({PointerPhase::Move, {kCentre.x + 40, kCentre.y + 20}});
  Frames(1);
  // The drag (40, 20) is about 44.7 long, inside the rim of 50, so the outputs are plainly 40 / 50
  // and 20 / 50.
  EXPECT_FLOAT_EQ(joystick().HorizontalValue, 0.8f);
  EXPECT_FLOAT_EQ(joystick().VerticalValue, 0.4f);
  // The flight model is given one more step to take up the stick's outputs. The release below gets
  // two frames for the same reason: one for the event, one for the model.
  Frames(1);
  EXPECT_THAT(HeliVector("hMove"), Near2(Vector2{0.8f, 0.4f}));
  script.QueuePointer({PointerPhase::Up, {kCentre.x + 40, kCentre.y + 20}});
  Frames(2);
  EXPECT_EQ(HeliVector("hMove"), (Vector2{0, 0}));
}
