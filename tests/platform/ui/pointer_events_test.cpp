/*
 * Drives the event system with presses, moves and releases and checks which widgets hear of them,
 * and in what order. A press finds the topmost widget under the point, then the object that
 * handles it, which may be a parent. That object is kept as the pressed one and gets the drags and
 * the release wherever the pointer goes; a click needs the release to be over the same button too.
 * Probes write to the shared UiCalls() list, which a test clears when it wants to compare anew.
 */
#include <functional>

#include "UiFixture.h"

namespace {
using Calls = std::vector<std::string>;

// Two buttons overlap on the right half of A; B is the later sibling.
class PointerRouting : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    // A spans -100 to 100 from the centre and B 0 to 200, so Centre(-60) is on A alone and
    // Centre(60) is on both.
    a = MakeButton("A", {0, 0}, {200, 100});
    b = MakeButton("B", {100, 0}, {200, 100});
  }
  // Calls the event system directly, so the handlers have run when Tap returns and no frame is
  // needed.
  void Tap(Vector2 p) {
    events().PointerDown(p);
    events().PointerUp(p);
  }
  Button* a = nullptr;
  Button* b = nullptr;
};

TEST_F(PointerRouting, PressGoesToTheTopmostActiveTargetThatHandlesIt) {
  struct Case {
    const char* name;
    std::function<void(PointerRouting&)> setup;
    Vector2 at;
    const char* want;  // handler object, or "" for none
  };
  const Case cases[] = {
      {"overlap: later sibling is above", [](PointerRouting&) {}, Centre(60), "B"},
      {"A alone", [](PointerRouting&) {}, Centre(-60), "A"},
      {"outside every widget", [](PointerRouting&) {}, Centre(0, 300), ""},
      {"inactive top widget", [](PointerRouting& t) { t.b->gameObject()->SetActive(false); }, Centre(60), "A"},
      {"top image is no raycast target",
       [](PointerRouting& t) { t.b->GetComponent<Image>()->raycastTarget = false; }, Centre(60), "A"},
      {"top image disabled", [](PointerRouting& t) { t.b->GetComponent<Image>()->SetEnabled(false); },
       Centre(60), "A"},
      {"child above its parent",
       [](PointerRouting& t) { t.MakeButton("C", {-60, 0}, {40, 40}, t.a->gameObject()); }, Centre(-60), "C"},
      {"label inside a button hands the press to the button",
       [](PointerRouting& t) {
         t.Widget("label", {0, 0}, {150, 50}, t.a->gameObject())->AddComponent<Text>();
       },
       Centre(-60), "A"},
      {"a panel without handlers blocks what lies below",
       [](PointerRouting& t) { t.Widget("panel", {0, 0}, {1920, 1080})->AddComponent<Image>(); }, Centre(60), ""},
      {"a later canvas lies above an earlier one",
       [](PointerRouting& t) {
         GameObject* top = GameObject::Create("Top");
         top->AddComponent<Canvas>();
         t.MakeButton("T", {0, 0}, {50, 50}, top);
       },
       Centre(), "T"},
      {"a disabled canvas takes nothing", [](PointerRouting& t) { t.canvas->SetEnabled(false); }, Centre(60), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading a scene drops the buttons of the last case and of SetUp, so a and b have to be made
    // again before the case changes them.
    NewScene();
    a = MakeButton("A", {0, 0}, {200, 100});
    b = MakeButton("B", {100, 0}, {200, 100});
    c.setup(*this);
    GameObject* h = events().HandlerAt(c.at);
    EXPECT_EQ(h ? h->name : std::string(), c.want);
  }
}
}  // namespace

namespace {
TEST_F(PointerRouting, ClickNeedsPressAndReleaseOnTheSameButton) {
  Tap(Centre(-60));
  EXPECT_EQ(UiCalls(), (Calls{"A.Down", "A.Up", "A.Hit"}));
  UiCalls().clear();
  events().PointerDown(Centre(-60));
  events().PointerMove(Centre(-60, 300));
  events().PointerUp(Centre(-60, 300));  // released off the button: no click
  events().PointerDown(Centre(-60));
  // Centre(60) is still inside A, but B lies on top there, and the topmost widget decides whether
  // it is a click.
  events().PointerUp(Centre(60));  // released on B: B is not clicked either
  EXPECT_EQ(UiCalls(), (Calls{"A.Down", "A.Up", "A.Down", "A.Up"}));
  EXPECT_EQ(events().pressed(), nullptr);
}

TEST_F(PointerRouting, NonInteractableButtonIgnoresPressesAndClicks) {
  a->interactable = false;
  Tap(Centre(-60));
  // A click sent straight to the object, with no pointer, is refused as well.
  events().Click(*a->gameObject());
  EXPECT_TRUE(UiCalls().empty());
  // A press it took is always released, even if it stopped being interactable meanwhile.
  a->interactable = true;
  events().PointerDown(Centre(-60));
  a->interactable = false;
  events().PointerUp(Centre(-60));
  EXPECT_EQ(UiCalls(), (Calls{"A.Down", "A.Up"}));
}

TEST_F(PointerRouting, DragsAndReleaseFollowThePressedWidgetAnywhere) {
  GameObject* stick = Widget("stick", {-400, 0}, {100, 100});
  stick->AddComponent<Image>();
  stick->AddComponent<PointerProbe>()->label = "stick";
  events().PointerMove(Centre(-400, 10));  // not pressed: nothing to drag
  events().PointerDown(Centre(-400, 0));
  events().PointerMove(Centre(-400, 0));   // no movement: no drag
  events().PointerMove(Centre(-60, 0));    // over button A now
  events().PointerMove(Centre(500, 400));  // over nothing
  events().PointerUp(Centre(500, 400));
  // The centre is 960, 540, so -400 reads as 560 and 500, 400 as 1460, 940. A hears nothing while
  // the stick is dragged across it.
  EXPECT_EQ(UiCalls(), (Calls{"stick.down 560,540", "stick.drag 900,540", "stick.drag 1460,940",
                              "stick.up 1460,940"}));
}

TEST_F(PointerRouting, PressOutsideEveryWidgetReachesNone) {
  // The canvas has a handler but nothing that a press can hit, so no press reaches the handler.
  auto* probe = canvasObject->AddComponent<PointerProbe>();  // the canvas has no image
  probe->label = "canvas";
  Tap(Centre(0, 400));
  EXPECT_TRUE(UiCalls().empty());
  EXPECT_EQ(events().RaycastAt(Centre(0, 400)), nullptr);
}

TEST_F(PointerRouting, EventsCarryScreenPositionPressPositionAndDelta) {
  // Keeps whole events, where PointerProbe records just a position in whole pixels.
  struct Keep : Behaviour, PointerHandler {
    std::vector<PointerEvent> seen;
    void OnDrag(const PointerEvent& e) override { seen.push_back(e); }
  };
  GameObject* w = Widget("w", {-400, 0}, {100, 100});
  w->AddComponent<Image>();
  auto* keep = w->AddComponent<Keep>();
  events().PointerDown(Centre(-400, 0));
  events().PointerMove(Centre(-390, 5));
  events().PointerMove(Centre(-380, 0));
  ASSERT_EQ(keep->seen.size(), 2u);
  EXPECT_EQ(keep->seen[1].position, Centre(-380, 0));
  EXPECT_EQ(keep->seen[1].pressPosition, Centre(-400, 0));
  // The delta counts from the move before, (-380, 0) - (-390, 5) = (10, -5), while pressPosition
  // stays at the point of the press.
  EXPECT_EQ(keep->seen[1].delta, (Vector2{10, -5}));
  EXPECT_EQ(keep->seen[1].camera, nullptr);  // a screen overlay has none
}

TEST_F(PointerRouting, HandlersSwitchedOffMidPressGetNothingMore) {
  GameObject* w = Widget("w", {-400, 0}, {100, 100});
  w->AddComponent<Image>();
  w->AddComponent<PointerProbe>()->label = "w";
  events().PointerDown(Centre(-400, 0));
  // The press is still held, yet neither the drag nor the release arrives at the inactive widget.
  w->SetActive(false);
  events().PointerMove(Centre(-300, 0));
  events().PointerUp(Centre(-300, 0));
  GameObject::Destroy(w);
  events().PointerDown(Centre(-400, 0));  // gone: nothing there any more
  events().PointerUp(Centre(-400, 0));
  EXPECT_EQ(UiCalls(), (Calls{"w.down 560,540"}));
}

TEST_F(PointerRouting, SliderFollowsADrag) {
  GameObject* o = Widget("s", {-400, 0}, {200, 20});
  o->AddComponent<Image>();
  auto* s = o->AddComponent<Slider>();
  // With a range up to 100 the value reads as a percentage of the way along the track, which runs
  // from -500 to -300.
  s->SetMaxValue(100);
  events().PointerDown(Centre(-450, 0));  // a quarter along
  EXPECT_FLOAT_EQ(s->value(), 25);
  events().PointerMove(Centre(-350, 300));  // height does not matter while dragging
  EXPECT_FLOAT_EQ(s->value(), 75);
  events().PointerMove(Centre(0, 0));  // past the end
  EXPECT_FLOAT_EQ(s->value(), 100);
  events().PointerUp(Centre(0, 0));
  events().PointerMove(Centre(-500, 0));  // released: no longer follows
  EXPECT_FLOAT_EQ(s->value(), 100);

  s->direction = SliderDirection::BottomToTop;
  o->GetComponent<RectTransform>()->SetSizeDelta({20, 200});
  // The track now runs upward from -100 to 100, so 50 is 150 of 200 along, which gives 75.
  events().PointerDown(Centre(-400, 50));
  EXPECT_FLOAT_EQ(s->value(), 75);
  events().PointerUp(Centre(-400, 50));
}

TEST_F(PointerRouting, PointerChangesFromInputReachWidgetsInTheSameFrame) {
  auto& script = platform.input().script();
  // Both changes wait for the same frame, which has to deliver them in order; keeping just the
  // latest state would lose the click.
  script.QueuePointer({PointerPhase::Down, Centre(-60)});
  script.QueuePointer({PointerPhase::Up, Centre(-60)});
  Frame();
  EXPECT_EQ(UiCalls(), (Calls{"A.Down", "A.Up", "A.Hit"}));
}
}  // namespace
