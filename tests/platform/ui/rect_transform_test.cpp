/*
 * Checks where RectTransform places widgets in screen pixels, with the origin at the lower-left
 * corner of a 1920x1080 screen. The tests set anchors, pivot, size and anchored position, then
 * read the result back as a rectangle, a world position or a hit test. The same layouts are tried
 * under a scaled canvas, a resized screen, a turned widget and a canvas added last. Expected
 * numbers are in pixels, except for rect(), anchored positions and local points, which are in the
 * widget's own units.
 */
#include <cmath>

#include "UiFixture.h"

namespace {
// Allows 0.001 of rounding on each of the four numbers. The checks don't stop the test, so one
// wrong rectangle reports all its bad sides at once.
void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

TEST_F(UiTest, CanvasCoversTheScreenAtAnyScaleFactor) {
  auto* rt = canvasObject->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);  // a canvas brings its own rectangle
  ExpectRect(rt->screenRect(), {0, 0, 1920, 1080});
  canvas->SetScaleFactor(2);
  // 1920 / 2 = 960 units wide, measured from a pivot in the middle, so the left edge is at -480.
  ExpectRect(rt->rect(), {-480, -270, 960, 540});  // in overlay units
  ExpectRect(rt->screenRect(), {0, 0, 1920, 1080});
  canvas->SetScaleFactor(-1);  // ignored
  canvas->SetScaleFactor(NAN);
  EXPECT_EQ(canvas->scaleFactor(), 2);
}

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, size;
  float scale;
  Rect screen;
};

// The anchors span a part of the parent, the size is added to that span, and the pivot says which
// point of the widget the position moves. For "stretched, inset" the width is 1920 - 20 = 1900 and
// the centred pivot leaves 10 px on each side. For "upper right" the pivot corner lands at 1920 -
// 10 = 1910, so the left edge is 1910 - 100 = 1810.
TEST_F(UiTest, ScreenRectangleFromAnchorsPivotPositionAndSize) {
  const LayoutCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {910, 515, 100, 50}},
      {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {10, 20, 100, 50}},
      {"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 1, {1810, 1010, 100, 50}},
      {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, 1, {10, 10, 1900, 1060}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 100}, 1, {0, 0, 1920, 100}},
      {"lower left, canvas x2", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 2, {20, 40, 200, 100}},
      {"stretched, canvas x2", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, 2, {10, 10, 1900, 1060}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The canvas is shared by all cases, so its scale is set on every pass; the widget is new each
    // time.
    canvas->SetScaleFactor(c.scale);
    auto* rt = Widget(c.name, {}, {})->GetComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->screenRect(), c.screen);
    // The position must read back as it was set, whatever the anchors, pivot and scale.
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
  }
}

TEST_F(UiTest, WorldPositionOnTheOverlayIsTheScreenPixel) {
  auto* rt = Widget("w", {40, 60}, {10, 10})->GetComponent<RectTransform>();
  EXPECT_EQ(rt->position(), (Vector3{1000, 600, 0}));
  rt->SetPosition({1100, 500, 0});
  // 1100 - 960 = 140 and 500 - 540 = -40: the offset from the centre of the screen.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{140, -40}));
  // Through a scaled canvas, overlay units are half the pixels.
  canvas->SetScaleFactor(2);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{140, -40}));
  // The anchored position stays and the pixels move: 960 + 140 * 2 = 1240 and 540 - 40 * 2 = 460.
  EXPECT_EQ(rt->position(), (Vector3{1240, 460, 0}));
  rt->SetPosition({1000, 540, 0});
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{20, 0}));
}

TEST_F(UiTest, ResizingKeepsAnchoredPositionsAllTheWayDown) {
  // A panel stretched over the screen, a badge pinned 10 px inside its upper-right corner.
  GameObject* panel = Widget("panel", {}, {});
  auto* prt = panel->GetComponent<RectTransform>();
  prt->SetAnchorMin({0, 0});
  prt->SetAnchorMax({1, 1});
  prt->SetSizeDelta({0, 0});
  auto* badge = Widget("badge", {}, {20, 20}, panel)->GetComponent<RectTransform>();
  badge->SetAnchorMin({1, 1});
  badge->SetAnchorMax({1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({-10, -10});
  // The badge's upper-right corner is at 1920 - 10 = 1910, and its left edge 20 px further in, at
  // 1890.
  ExpectRect(badge->screenRect(), {1890, 1050, 20, 20});

  Screen::SetSize(1280, 720);
  Frame();  // the widget service notices and lays the canvas over the new screen
  ExpectRect(prt->screenRect(), {0, 0, 1280, 720});
  ExpectRect(badge->screenRect(), {1250, 690, 20, 20});
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{-10, -10}));

  prt->SetSizeDelta({-100, -100});  // the panel shrinks 50 px on every side
  // No Frame() is needed here, unlike after the screen change: the child follows its parent's new
  // size at once. 1280 - 50 - 10 - 20 = 1200.
  ExpectRect(badge->screenRect(), {1200, 640, 20, 20});
  // The screen size is set through a static call, so the size the other tests count on is put
  // back.
  Screen::SetSize(1920, 1080);
}

TEST_F(UiTest, ScreenPointsProjectIntoScaledAndRotatedRectangles) {
  auto* rt = Widget("w", {100, 0}, {100, 40})->GetComponent<RectTransform>();
  rt->SetLocalScale({2, 2, 1});
  Vector2 local;
  // The point lies 60 px right of and 20 px above the widget's centre; the scale of 2 halves that
  // to (30, 10).
  ASSERT_TRUE(rt->ScreenPointToLocalPoint(Centre(100 + 60, 20), nullptr, local));
  EXPECT_NEAR(local.x, 30, 1e-4f);
  EXPECT_NEAR(local.y, 10, 1e-4f);
  EXPECT_TRUE(rt->ContainsScreenPoint(Centre(100 + 99, 39)));   // edge of the 200x80 area
  EXPECT_FALSE(rt->ContainsScreenPoint(Centre(100 + 101, 0)));

  rt->transform()->SetLocalEulerAngles({0, 0, 90});  // a quarter turn: now 80 wide, 200 tall
  EXPECT_TRUE(rt->ContainsScreenPoint(Centre(100, 99)));
  EXPECT_FALSE(rt->ContainsScreenPoint(Centre(100 + 99, 0)));
  // The centre stays at (1060, 540), while the half sizes swap to 40 and 100.
  ExpectRect(rt->screenRect(), {1060 - 40, 540 - 100, 80, 200});

  rt->SetLocalScale({0, 0, 1});  // shrunk away: nothing to hit, even at its centre
  EXPECT_FALSE(rt->ContainsScreenPoint(Centre(100, 0)));

  rt->transform()->SetLocalEulerAngles({0, 90, 0});  // edge-on to the screen: no point projects
  // Full scale again, so that only the turn can make the projection fail.
  rt->SetLocalScale({1, 1, 1});
  EXPECT_FALSE(rt->ScreenPointToLocalPoint(Centre(100, 0), nullptr, local));
}

TEST_F(UiTest, NearestCanvasIsFoundFromAnyWidget) {
  GameObject* a = Widget("a", {}, {10, 10});
  GameObject* b = Widget("b", {}, {10, 10}, a);
  EXPECT_EQ(b->GetComponent<RectTransform>()->canvas(), canvas);
  // A canvas on the parent is nearer to b than the fixture's canvas, so the lookup from b must now
  // change its answer.
  auto* inner = a->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::Of(b), inner);
  EXPECT_FALSE(inner->isRootCanvas());
  EXPECT_TRUE(canvas->isRootCanvas());
  EXPECT_EQ(Canvas::Of(GameObject::Create("loose")), nullptr);
}
}  // namespace

namespace {
// Scene files set a widget's layout before its canvas wakes and brings its own rectangle.
TEST_F(UiTest, WidgetsLaidOutBeforeTheirCanvasWokeKeepTheirPlaces) {
  platform.runtime().LoadSceneNow("empty");
  GameObject* root = GameObject::Create("Hud");
  struct Case {
    Vector2 anchor, at;
    Rect want;  // on the 1920×1080 screen
  };
  const Case cases[] = {
      {{0, 1}, {20, -20}, {20, 1080 - 20 - 30, 200, 30}},    // upper left
      {{1, 0}, {-20, 20}, {1920 - 20 - 200, 20, 200, 30}},   // lower right
      {{0.5f, 0.5f}, {0, 0}, {960 - 100, 540 - 15, 200, 30}},
  };
  std::vector<RectTransform*> widgets;
  for (const Case& c : cases) {
    auto* rt = GameObject::Create("Widget", root->transform())->AddComponent<RectTransform>();
    // Anchor and pivot share one corner, so the position is the gap between that corner of the
    // screen and the same corner of the widget. Lower right: 1920 - 20 - 200 = 1700.
    rt->SetAnchorMin(c.anchor);
    rt->SetAnchorMax(c.anchor);
    rt->SetPivot(c.anchor);
    rt->SetSizeDelta({200, 30});
    rt->SetAnchoredPosition(c.at);
    widgets.push_back(rt);
  }
  // Added after the widgets are laid out, since this order is the case under test: until now their
  // parent had no rectangle to measure from.
  root->AddComponent<Canvas>();
  for (size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(widgets[i]->anchoredPosition(), cases[i].at);
    ExpectRect(widgets[i]->screenRect(), cases[i].want);
  }
}
}  // namespace
