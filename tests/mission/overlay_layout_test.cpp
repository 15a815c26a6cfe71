// The gameplay overlay at the window sizes players use: every widget that shows a word, a
// number or takes a press lies fully on screen and apart from every other (a label inside its
// own button or box excepted), in flight and on each panel; Victory shows in front of the
// completion panel.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/ControlsPage.h"
#include "frontend/OptionsScreen.h"
#include "mission/GameManger.h"
#include "mission/PlayFixture.h"
#include "platform/core/Screen.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// One visible widget as Collect found it. The rectangle is a copy taken at that moment, so the
// list has to be gathered again after a resize or a panel change. The object pointer does not own
// anything; ExpectLaidOut uses it to see which widgets are nested in each other.
struct Placed {
  std::string path;
  const GameObject* obj;
  Rect rect;
};

// Climbs from the object to the root and puts each name in front, so PauseButton under Canvas
// gives "/Canvas/PauseButton".
std::string PathOf(const GameObject* o) {
  std::string p;
  for (const Transform* t = o->transform(); t; t = t->parent()) p = "/" + t->gameObject()->name + p;
  return p;
}

// The climb starts at the parent, so a button does not count as inside itself and stays in the
// list; only what is nested under it is left out.
bool InsideAButton(const GameObject* o) {
  for (const Transform* t = o->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Button>()) return true;
  return false;
}

// Walks the tree depth first. An inactive object ends its whole branch, while one that shows
// nothing is passed over and its children are still visited. A plain image is not collected, so
// backgrounds may lie under anything.
void Collect(const GameObject* o, std::vector<Placed>& out) {
  if (!o->activeInHierarchy()) return;
  const RectTransform* rt = RectTransform::Of(o);
  const Text* text = o->GetComponent<Text>();
  const bool shows = (text && !text->text.empty()) || o->GetComponent<Button>() || o->GetComponent<Slider>();
  if (rt && shows && !InsideAButton(o)) out.push_back({PathOf(o), o, rt->screenRect()});
  for (const Transform* c : o->transform()->children()) Collect(c->gameObject(), out);
}

// The shared width and height go negative when the rectangles are apart. Touching or sharing up to
// one unit is accepted: a box ending at x = 100 and another starting at 99 share exactly 1, which
// is no overlap.
bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 1 && h > 1;
}

void ExpectLaidOut(const std::vector<Placed>& widgets, int width, int height) {
  for (const Placed& p : widgets) {
    const Rect& r = p.rect;
    // Half a unit of rounding is allowed at each edge: on a window 800 wide, a right edge at 800.5
    // still passes and 801 fails.
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f && r.y + r.height <= height + 0.5f)
        << p.path << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height << " is off screen";
  }
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const Placed &a = widgets[i], &b = widgets[j];
      // Both directions are tested because the list order does not say which of the two is the
      // outer one. A label lying on its own box would otherwise be reported.
      if (a.obj->transform()->IsChildOf(b.obj->transform()) || b.obj->transform()->IsChildOf(a.obj->transform()))
        continue;
      EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " overlaps " << b.path;
    }
}

struct Size {
  int width, height;
};
class OverlayLayoutTest : public PlayTest, public ::testing::WithParamInterface<Size> {};

TEST_P(OverlayLayoutTest, TheFlightOverlayFitsAndNothingOverlaps) {
  const Size s = GetParam();
  Fly(s.width, s.height);
  std::vector<Placed> widgets;
  Collect(Obj("/Hele/Hele_ui"), widgets);
  for (const char* top : {"/Canvas/PauseButton", "/Canvas/Mission", "/Canvas/Objective"}) Collect(Obj(top), widgets);
  // An empty list would pass ExpectLaidOut without checking anything, so a minimum number of
  // widgets is required first.
  ASSERT_GE(widgets.size(), 15u);
  ExpectLaidOut(widgets, s.width, s.height);
}

// The player's HUD scale: smaller always, larger as far as the screen leaves the overlay its
// room; at every size the overlay still fits and nothing overlaps.
TEST_P(OverlayLayoutTest, TheFlightOverlayFitsAtEveryHudScale) {
  const Size s = GetParam();
  Fly(s.width, s.height);
  const float base = RectTransform::Of(Obj("/Hele/Hele_ui/Missile"))->screenRect().width;
  // The layout needs its minimum size in units: a scale above 1 is granted up to that.
  const Vector2 least = Obj("/Hele/Hele_ui")->GetComponent<Canvas>()->minimumSize;
  ASSERT_GT(least.x, 0);
  const float room = std::min(s.width / least.x, s.height / least.y) / std::min(s.width / 1920.0f, s.height / 1080.0f);
  for (float scale : {0.75f, 1.25f, 1.5f}) {
    SCOPED_TRACE(scale);
    SettingsValues v = PlayerSettings::Current();
    v.accessibility.hudScale = scale;
    v.accessibility.largeText = true;
    PlayerSettings::Set(v);
    Frame();
    const float width = RectTransform::Of(Obj("/Hele/Hele_ui/Missile"))->screenRect().width;
    EXPECT_NEAR(width / base, scale < 1 ? scale : std::max(1.0f, std::min(scale, room)), 0.01f);
    std::vector<Placed> widgets;
    Collect(Obj("/Hele/Hele_ui"), widgets);
    for (const char* top : {"/Canvas/PauseButton", "/Canvas/Mission", "/Canvas/Objective"}) Collect(Obj(top), widgets);
    ExpectLaidOut(widgets, s.width, s.height);
  }
  PlayerSettings::Set(SettingsValues{});
}

// The options screen over the pause panel, and its controls page, fit at every size and keep
// their size whatever the HUD scale (they do not move under the pointer while it is stepped).
TEST_P(OverlayLayoutTest, TheOptionsAndTheControlsPageFitAndKeepTheirSize) {
  const Size s = GetParam();
  Fly(s.width, s.height);
  GameManger::instance->Pause();
  Frame();
  Obj("/Canvas/OptionsScreen")->GetComponent<OptionsScreen>()->Open("/Canvas/PausePanel");
  Frame();
  const float width = RectTransform::Of(Obj("/Canvas/OptionsPanel/Backdrop"))->screenRect().width;
  for (float scale : {1.0f, 1.5f, 0.75f}) {
    SCOPED_TRACE(scale);
    SettingsValues v = PlayerSettings::Current();
    v.accessibility.hudScale = scale;
    PlayerSettings::Set(v);
    Frame();
    EXPECT_NEAR(RectTransform::Of(Obj("/Canvas/OptionsPanel/Backdrop"))->screenRect().width, width, 0.5f);
    std::vector<Placed> options;
    for (const Transform* c : Obj("/Canvas/OptionsPanel")->transform()->children())
      if (c->gameObject()->name != "ControlsPanel") Collect(c->gameObject(), options);
    ExpectLaidOut(options, s.width, s.height);
  }
  Obj("/Canvas/OptionsPanel/ControlsPanel")->GetComponent<ControlsPage>()->Open();
  Frame();
  std::vector<Placed> page;
  Collect(Obj("/Canvas/OptionsPanel/ControlsPanel"), page);
  ASSERT_GE(page.size(), 100u);
  ExpectLaidOut(page, s.width, s.height);
  PlayerSettings::Set(SettingsValues{});
}

TEST_P(OverlayLayoutTest, EachPanelFitsAndVictoryShowsInFront) {
  const Size s = GetParam();
  Fly(s.width, s.height);
  GameManger& m = *GameManger::instance;
  struct Panel {
    const char* path;
    void (GameManger::*open)();
  };
  for (const Panel& p : {Panel{"/Canvas/PausePanel", &GameManger::Pause}, Panel{"/Canvas/FailPanel", &GameManger::Fail},
                         Panel{"/Canvas/CompletePanel", &GameManger::Complete}}) {
    for (float scale : {1.0f, 0.75f, 1.5f}) {
      SCOPED_TRACE(std::string(p.path) + " at HUD scale " + std::to_string(scale));
      SettingsValues v = PlayerSettings::Current();
      v.accessibility.hudScale = scale;
      PlayerSettings::Set(v);
      (m.*p.open)();
      Frame();
      std::vector<Placed> widgets;
      Collect(Obj(p.path), widgets);
      ASSERT_GE(widgets.size(), 3u);
      ExpectLaidOut(widgets, s.width, s.height);
      m.HAP();
    }
  }
  PlayerSettings::Set(SettingsValues{});
  // Complete left Victory on, over the panel it reopened: later siblings are drawn on top.
  m.Complete();
  Frame();
  GameObject* victory = Obj("/Canvas/Victory");
  ASSERT_TRUE(victory->activeInHierarchy());
  std::vector<Placed> v;
  Collect(victory, v);
  ExpectLaidOut(v, s.width, s.height);
  const auto& order = Obj("/Canvas")->transform()->children();
  const auto at = [&order](const GameObject* o) { return std::find(order.begin(), order.end(), o->transform()) - order.begin(); };
  EXPECT_GT(at(victory), at(Obj("/Canvas/CompletePanel")));
}

// The window made smaller in flight: the overlay is laid out again for the new size.
TEST_F(PlayTest, TheOverlayFollowsAResizedWindow) {
  Fly(1920, 1080);
  const Rect before = RectTransform::Of(Obj("/Hele/Hele_ui/Missile"))->screenRect();
  ASSERT_TRUE(Screen::SetSize(800, 600));
  Frame();
  const Rect after = RectTransform::Of(Obj("/Hele/Hele_ui/Missile"))->screenRect();
  // The width shrinks to 800/1920, about 0.42, but the height only to 600/1080, about 0.56.
  // Staying under half therefore fails if the scale follows the height alone.
  EXPECT_LT(after.width, before.width * 0.5f) << "scaled down with the window";
  std::vector<Placed> widgets;
  Collect(Obj("/Hele/Hele_ui"), widgets);
  Collect(Obj("/Canvas/PauseButton"), widgets);
  ExpectLaidOut(widgets, 800, 600);
}

// The menu's panels scale once at their start, and again through the scene's resize events.
TEST_F(PlayTest, TheMenuPanelsFollowAResizedWindowWithoutAWarning) {
  Open(1920, 1080);
  ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  Frame();
  ASSERT_TRUE(Screen::SetSize(960, 540));
  Frame();
  // Both sides of the window were halved, so the width ratio and the height ratio agree on 0.5.
  for (const char* panel : {"/Canvas/MainPanel", "/Canvas/GaragePanel", "/Canvas/LevelPanel"})
    EXPECT_NEAR(Obj(panel)->transform()->localScale().x, 0.5f, 1e-4) << panel;
  EXPECT_EQ(Log::Count("warning:"), 0);
}

// Two 16:9 windows and one 4:3 window, so the layout is also checked at a narrower shape. Both
// parameterised tests run once for each size.
INSTANTIATE_TEST_SUITE_P(Sizes, OverlayLayoutTest,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes, so the sizes read like 800x600.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
}  // namespace
