// Panels worked by keys: focus movement, Submit and Cancel, a locked button's refusal, actions
// blocked outside the top panel, the cursor each open panel frees, and sliders and input
// fields worked by keys and by a controller.
#include "platform/input/Input.h"
#include "platform/ui/ActionEvents.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/PlayerSteps.h"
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
  // The second Up finds nothing above Top and stays there: focus does not wrap round to Bottom.
  struct Step {
    Key key;
    const char* focus;
  };
  for (const Step& s : {Step{Key::Up, "Top"}, Step{Key::Up, "Top"}, Step{Key::Down, "Middle"},
                        Step{Key::Right, "Side"}, Step{Key::Left, "Middle"}, Step{Key::Down, "Bottom"}}) {
    Press(s.key);
    EXPECT_EQ(Focused(), s.focus);
  }
  // Focus ended on Bottom. The key gives the same Down, Up and Hit as a click does.
  Press(Key::Return);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Bottom.Down", "Bottom.Up", "Bottom.Hit"}));
}

TEST_F(FocusPanelTest, CancelPressesTheCancelButtonAndALockedButtonSaysNo) {
  panelObject->SetActive(true);
  Frame();
  // Focus is on Middle, so this reaches Bottom as the cancel button.
  Press(Key::Escape);
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Bottom.Down", "Bottom.Up", "Bottom.Hit"}));
  UiCalls().clear();
  bottom->interactable = false;
  Press(Key::Escape);
  EXPECT_EQ(UiCalls(), std::vector<std::string>{"Bottom.Changed"}) << "refused, not clicked";
  UiCalls().clear();
  // The pointer on a locked button says no as well.
  const Vector2 at = bottom->rectTransform()->screenRect().center();
  // One refusal for the whole press and release, with no Down or Up from the button.
  events().PointerDown(at);
  events().PointerUp(at);
  EXPECT_EQ(UiCalls(), std::vector<std::string>{"Bottom.Changed"});
}

TEST_F(FocusPanelTest, AnOpenPanelFreesTheCursorAndBlocksActionsOutsideIt) {
  Cursor::SetVisible(false);
  Cursor::SetLockState(CursorLockMode::Locked);
  // A child of the canvas, not of the panel, so the open panel blocks it.
  GameObject* fire = Widget("Fire", {-700, -400}, {100, 100});
  fire->AddComponent<UiProbe>()->label = "Fire";
  auto* keys = fire->AddComponent<ActionEvents>();
  keys->action = InputAction::FireGun;
  keys->onPress.Add(fire, TypeOf<UiProbe>(), "Down");
  keys->onRelease.Add(fire, TypeOf<UiProbe>(), "Up");
  Frame();
  EXPECT_FALSE(Cursor::shownVisible());

  // Held on through the opening of the panel, which must end the press by itself: Up comes while
  // the key is still down.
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
  // Let go before the panel closes, so that the Press after it is a fresh key-down.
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


// A form of a field, a slider and a button: every widget is reached and worked with the keys
// alone, and with a controller alone. A focus ending in "*" is a field being typed in.
TEST_F(FocusPanelTest, FieldsAndSlidersAreReachedAndWorkedByKeysAndByAController) {
  GameObject* form = Widget("Form", {0, 0}, {800, 600});
  form->SetActive(false);
  GameObject* fieldObject = Widget("Field", {0, 150}, {400, 60}, form);
  fieldObject->AddComponent<Image>();
  auto* field = fieldObject->AddComponent<InputField>();
  field->SetCharacterLimit(6);
  auto* slider = Widget("Slider", {0, 0}, {400, 40}, form)->AddComponent<Slider>();
  slider->SetValue(0.5f);
  Button* ok = MakeButton("Ok", {0, -150}, {200, 80}, form);
  auto* panel = form->AddComponent<FocusPanel>();
  panel->defaultFocus = field;
  panel->cancelButton = ok;
  form->SetActive(true);
  Frame();
  auto focus = [&] {
    Selectable* w = panel->focused();
    return w ? w->gameObject()->name + (InputField::focused() == w ? "*" : "") : "none";
  };
  struct Step {
    const char* input;
    const char* focus;
    const char* text;
    float value;
  };
  const std::vector<Step> keys = {
      {"Return", "Field*", "", 0.5f},       // Return starts the typing
      {"type:Ace\bd", "Field*", "Acd", 0.5f},
      {"Left", "Field*", "Acd", 0.5f},      // the arrows along the text move nothing
      {"Escape", "Field", "Acd", 0.5f},     // Escape ends the typing, and presses no Cancel
      {"type:e", "Field*", "Acde", 0.5f},   // typing at the framed field starts its editing
      {"type:\b", "Field*", "Acd", 0.5f},
      {"Return", "Field", "Acd", 0.5f},     // Return ends it
      {"Down", "Slider", "Acd", 0.5f},
      {"Right", "Slider", "Acd", 0.6f},     // along the slider: a step
      {"Left", "Slider", "Acd", 0.5f},
      {"Left", "Slider", "Acd", 0.4f},
      {"Down", "Ok", "Acd", 0.4f},
      {"Up", "Slider", "Acd", 0.4f},
      {"Up", "Field", "Acd", 0.4f},
      {"Return", "Field*", "Acd", 0.4f},
      {"type:\b", "Field*", "Ac", 0.4f},
      {"Down", "Slider", "Ac", 0.4f},       // down ends the typing and moves on
      {"Return", "Slider", "Ac", 0.4f},     // Submit on a slider does nothing
  };
  const std::vector<Step> controller = {
      {"pad:DpadUp", "Field", "Ac", 0.4f},
      {"pad:A", "Field*", "Ac", 0.4f},
      {"pad:DpadUp", "Field*", "Ad", 0.4f},  // the last character steps on
      {"pad:DpadDown", "Field*", "Ac", 0.4f},
      {"pad:DpadRight", "Field*", "AcA", 0.4f},  // a new character
      {"pad:DpadUp", "Field*", "AcB", 0.4f},
      {"pad:DpadLeft", "Field*", "Ac", 0.4f},  // one off
      {"pad:B", "Field", "Ac", 0.4f},          // B ends the editing, and presses no Cancel
      {"pad:DpadDown", "Slider", "Ac", 0.4f},
      {"pad:DpadRight", "Slider", "Ac", 0.5f},
      {"pad:DpadDown", "Ok", "Ac", 0.5f},
  };
  for (const std::vector<Step>* table : {&keys, &controller})
    for (const Step& s : *table) {
      SCOPED_TRACE(s.input);
      TakeStep(platform.input().script(), s.input, [this] { Frame(); });
      EXPECT_EQ(focus(), s.focus);
      EXPECT_EQ(field->text(), s.text);
      EXPECT_NEAR(slider->value(), s.value, 1e-5);
    }
  EXPECT_TRUE(UiCalls().empty()) << "Ok was never pressed";
  TakeStep(platform.input().script(), "pad:A", [this] { Frame(); });
  EXPECT_EQ(UiCalls(), (std::vector<std::string>{"Ok.Down", "Ok.Up", "Ok.Hit"}));

  // Typing with the focus on a button types nowhere.
  TakeStep(platform.input().script(), "type:zz", [this] { Frame(); });
  EXPECT_EQ(focus(), "Ok");
  EXPECT_EQ(field->text(), "Ac");
  // The pointer works as ever, and a field it starts typing in takes the focus frame along.
  const Vector2 at = fieldObject->GetComponent<RectTransform>()->screenRect().center();
  events().PointerDown(at);
  events().PointerUp(at);
  Frame();
  EXPECT_EQ(focus(), "Field*");
  TakeStep(platform.input().script(), "Return", [this] { Frame(); });
  EXPECT_EQ(focus(), "Field");
}
}  // namespace
