// The widget and input script actions, as the script runner calls them, on a small menu:
// a canvas with a pause button, a volume slider and a name field, all wired to a probe.
#include "UiFixture.h"
#include "platform/core/ScriptActions.h"
#include "platform/input/Input.h"

namespace {
using Calls = std::vector<std::string>;

// Both value widgets and the button report to probes that write "label.handler" into one shared
// list, so a test can check the order of calls across widgets.
class ScriptActionsTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    pause = MakeButton("Pause", {-300, 0}, {120, 60});
    GameObject* v = Widget("Volume", {0, 0}, {200, 20});
    v->AddComponent<Image>();
    volume = v->AddComponent<Slider>();
    v->AddComponent<UiProbe>()->label = "Volume";
    volume->onValueChanged.Add(v, TypeOf<UiProbe>(), "Changed");
    GameObject* n = Widget("Name", {0, -200}, {300, 40});
    name = n->AddComponent<InputField>();
    // Short enough to cut "Maverick-Ace" to its first 8 letters, "Maverick".
    name->SetCharacterLimit(8);
    n->AddComponent<UiProbe>()->label = "Name";
    name->onValueChanged.Add(n, TypeOf<UiProbe>(), "Changed");
  }
  // Looks the action up by kind and returns its answer: empty on success, otherwise one line
  // saying what is wrong. The meaning of target depends on the kind: an object path, a pointer
  // phase or an axis name.
  std::string Run(const std::string& kind, const std::string& target, double value = 0,
                  const std::string& text = {}, double x = 0, double y = 0) {
    ScriptStep s;
    s.kind = kind;
    s.target = target;
    s.value = value;
    s.text = text;
    s.x = x;
    s.y = y;
    const ScriptActions::Action* a = ScriptActions::Find(kind);
    return a ? (*a)(s) : "no action " + kind;
  }
  Button* pause = nullptr;
  Slider* volume = nullptr;
  InputField* name = nullptr;
};

TEST_F(ScriptActionsTest, ClickPressesAndReleasesTheButton) {
  EXPECT_EQ(Run("click", "/Canvas/Pause"), "");
  EXPECT_EQ(UiCalls(), (Calls{"Pause.Down", "Pause.Up", "Pause.Hit"}));
  UiCalls().clear();
  pause->interactable = false;
  EXPECT_EQ(Run("click", "/Canvas/Pause"), "");  // ignored, as a player's click would be
  EXPECT_TRUE(UiCalls().empty());
}

TEST_F(ScriptActionsTest, SliderAndTextSetTheWidgetAndFireItsEvent) {
  EXPECT_EQ(Run("slider", "/Canvas/Volume", 0.25), "");
  // 3 is cut to 1, which still differs from 0.25, so this step fires a second event.
  EXPECT_EQ(Run("slider", "/Canvas/Volume", 3), "");  // kept inside the range
  EXPECT_EQ(volume->value(), 1);
  EXPECT_EQ(Run("text", "/Canvas/Name", 0, "Maverick-Ace"), "");
  EXPECT_EQ(name->text(), "Maverick");
  EXPECT_EQ(UiCalls(), (Calls{"Volume.Changed", "Volume.Changed", "Name.Changed"}));
  UiCalls().clear();
  volume->interactable = false;
  name->interactable = false;
  // The answers are not checked here, only that neither the widgets nor the call list change.
  Run("slider", "/Canvas/Volume", 0);
  Run("text", "/Canvas/Name", 0, "Ghost");
  EXPECT_EQ(volume->value(), 1);
  EXPECT_EQ(name->text(), "Maverick");
  EXPECT_TRUE(UiCalls().empty());
}

TEST_F(ScriptActionsTest, BadTargetsAreOneClearLine) {
  const struct {
    const char* kind;
    const char* target;
    double value;
    const char* want;
  } cases[] = {
      {"click", "/Canvas/Nope", 0, "no object at path \"/Canvas/Nope\""},
      {"click", "/Canvas/Volume", 0, "\"/Canvas/Volume\" has no Button"},
      {"slider", "/Canvas/Pause", 0, "\"/Canvas/Pause\" has no Slider"},
      {"slider", "/Canvas/Volume", NAN, "the value is not a number"},
      {"text", "Canvas/Name", 0, "no object at path \"Canvas/Name\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.kind, c.target, c.value), c.want);
  // Switched off only after the loop, so that the table's Pause row is answered for its missing
  // Slider.
  pause->gameObject()->SetActive(false);
  EXPECT_EQ(Run("click", "/Canvas/Pause"), "\"/Canvas/Pause\" is not active");
  EXPECT_TRUE(UiCalls().empty());
}

TEST_F(ScriptActionsTest, PointerAndAxisReachTheGameAtTheNextFrame) {
  // Press on the slider a quarter along, drag to three quarters, release over the pause button.
  EXPECT_EQ(Run("pointer", "down", 0, {}, 960 - 50, 540), "");
  EXPECT_EQ(Run("pointer", "move", 0, {}, 960 + 50, 545), "");
  EXPECT_EQ(Run("pointer", "up", 0, {}, 960 - 300, 540), "");
  EXPECT_EQ(Run("axis", "Vertical", -0.75), "");
  // The pointer steps are only queued so far; the slider moves when the frame runs.
  EXPECT_EQ(volume->value(), 0);
  Frame();
  // The slider is 200 px wide around 960, so it spans 860 to 1060. The press at 910 gives 0.25 and
  // the drag to 1010 gives 0.75, one change each.
  EXPECT_FLOAT_EQ(volume->value(), 0.75f);
  EXPECT_EQ(UiCalls(), (Calls{"Volume.Changed", "Volume.Changed"}));  // no click on Pause
  // The press and the release fell in the same frame, so the button ends up not held.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetAxis("Vertical"), -0.75f);

  UiCalls().clear();
  Run("pointer", "down", 0, {}, 960 - 300, 540);
  Run("pointer", "up", 0, {}, 960 - 300, 540);
  Frame();
  // A press and release queued for one frame still make a full click, because both are delivered
  // in order.
  EXPECT_EQ(UiCalls(), (Calls{"Pause.Down", "Pause.Up", "Pause.Hit"}));
}
}  // namespace
