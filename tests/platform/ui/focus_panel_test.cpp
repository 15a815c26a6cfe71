// Panels worked by keys: focus movement, Submit and Cancel, a locked button's refusal, actions
// blocked outside the top panel, and the cursor each open panel frees.
#include "platform/input/Input.h"
#include "platform/ui/ActionEvents.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/UiFixture.h"

namespace {
class FocusPanelTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    panelObject = Widget("Panel", {0, 0}, {800, 600});
    panelObject->SetActive(false);
    top = MakeButton("Top", {0, 150}, {300, 80}, panelObject);
    middle = MakeButton("Middle", {0, 0}, {300, 80}, panelObject);
    bottom = MakeButton("Bottom", {0, -150}, {300, 80}, panelObject);
    side = MakeButton("Side", {300, 0}, {150, 80}, panelObject);
    panel = panelObject->AddComponent<FocusPanel>();
    panel->defaultFocus = middle;
    panel->cancelButton = bottom;
    bottom->onRefused.Add(bottom->gameObject(), TypeOf<UiProbe>(), "Changed");
  }
  void Press(Key k) {
    platform.input().script().SetKey(k, true);
    Frame();
    platform.input().script().SetKey(k, false);
    Frame();
  }
  std::string Focused() { return panel->focused() ? panel->focused()->gameObject()->name : "none"; }

  GameObject* panelObject = nullptr;
  FocusPanel* panel = nullptr;
  Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *side = nullptr;
};

TEST_F(FocusPanelTest, ArrowsMoveToTheNearestButtonThatWayAndSubmitPressesIt) {
  panelObject->SetActive(true);
  Frame();
  EXPECT_EQ(Focused(), "Middle");
  struct Step {
    Key key;
    const char* focus;
  };
  for (const Step& s : {Step{Key::Up, "Top"}, Step{Key::Up, "Top"}, Step{Key::Down, "Middle"},
                        Step{Key::Right, "Side"}, Step{Key::Left, "Middle"}, Step{Key::Down, "Bottom"}}) {
    Press(s.key);
    EXPECT_EQ(Focused(), s.focus);
  }
  Press(Key::Return);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Bottom.Down", "Bottom.Up", "Bottom.Hit"}));
}

TEST_F(FocusPanelTest, CancelPressesTheCancelButtonAndALockedButtonSaysNo) {
  panelObject->SetActive(true);
  Frame();
  Press(Key::Escape);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Bottom.Down", "Bottom.Up", "Bottom.Hit"}));
  UiCalls().clear();
  bottom->interactable = false;
  Press(Key::Escape);
  EXPECT_EQ(UiCalls(), std::vector<std::string>{"Bottom.Changed"}) << "refused, not clicked";
  UiCalls().clear();
  // The pointer on a locked button says no as well.
  const Vector2 at = bottom->rectTransform()->screenRect().center();
  events().PointerDown(at);
  events().PointerUp(at);
  EXPECT_EQ(UiCalls(), std::vector<std::string>{"Bottom.Changed"});
}

TEST_F(FocusPanelTest, AnOpenPanelFreesTheCursorAndBlocksActionsOutsideIt) {
  Cursor::SetVisible(false);
  Cursor::SetLockState(CursorLockMode::Locked);
  GameObject* fire = Widget("Fire", {-700, -400}, {100, 100});
  fire->AddComponent<UiProbe>()->label = "Fire";
  auto* keys = fire->AddComponent<ActionEvents>();
  keys->action = InputAction::FireGun;
  keys->onPress.Add(fire, TypeOf<UiProbe>(), "Down");
  keys->onRelease.Add(fire, TypeOf<UiProbe>(), "Up");
  Frame();
  EXPECT_FALSE(Cursor::shownVisible());

  platform.input().script().SetKey(Key::F, true);
  Frame();
  EXPECT_EQ(UiCalls(), std::vector<std::string>{"Fire.Down"});
  panelObject->SetActive(true);
  Frame();
  EXPECT_TRUE(Cursor::shownVisible());
  EXPECT_EQ(Cursor::shownLockState(), CursorLockMode::None);
  EXPECT_FALSE(Cursor::visible()) << "what the game asked for is kept";
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Fire.Down", "Fire.Up"})) << "the held gun let go";
  platform.input().script().SetKey(Key::F, false);
  Frame();
  platform.input().script().SetKey(Key::F, true);
  Frame();
  EXPECT_EQ(UiCalls().size(), 2u) << "no fire while the panel is open";
  platform.input().script().SetKey(Key::F, false);

  panelObject->SetActive(false);
  Frame();
  EXPECT_FALSE(Cursor::shownVisible());
  EXPECT_EQ(Cursor::shownLockState(), CursorLockMode::Locked);
  Press(Key::F);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Fire.Down", "Fire.Up", "Fire.Down", "Fire.Up"}));
}

TEST_F(FocusPanelTest, TheLastPanelOpenedIsOnTopAndTakesTheKeys) {
  GameObject* dialog = Widget("Dialog", {0, 0}, {400, 300});
  Button* ok = MakeButton("Ok", {0, 0}, {200, 80}, dialog);
  dialog->AddComponent<FocusPanel>()->defaultFocus = ok;
  panelObject->SetActive(true);
  Frame();
  dialog->SetActive(false);
  dialog->SetActive(true);
  Frame();
  EXPECT_EQ(FocusPanel::FocusedWidget(), ok);
  Press(Key::Return);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Ok.Down", "Ok.Up", "Ok.Hit"}));
  dialog->SetActive(false);
  Frame();
  EXPECT_EQ(FocusPanel::FocusedWidget(), middle);
}

}  // namespace
