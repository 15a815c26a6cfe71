#pragma once
// A panel that keys and a game controller work: while it is open (the last one opened on top),
// the navigation actions move a focus between its widgets (buttons, sliders, input fields),
// Submit works the focused one, Cancel presses its cancel button, and the cursor is shown and
// free. Widgets outside the top panel take no actions (see ActionEvents).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

class Button;
class Selectable;

class FocusPanel final : public Behaviour {
  COMPONENT(FocusPanel)
 public:
  Ref<Selectable> defaultFocus;   // focused when the panel opens; none: the first widget
  Ref<Selectable> fallbackFocus;  // focused while the default is hidden (Buy for a hidden Select)
  Ref<Button> cancelButton;       // pressed by Cancel; none: Cancel does nothing here
  // Set: until the player moves the focus off the default (or fallback) widget, the left and
  // right arrows step through the panel's items (helicopters in the garage) instead of moving
  // the focus sideways; from any other widget they move it, so every widget stays in reach.
  EventList onLeft;
  EventList onRight;

  // The focused widget: active (a locked button too, so Submit can say why it is locked), or none.
  Selectable* focused() const;
  void Focus(Selectable* w);
  // To the nearest widget of this panel in the direction (screen axes, y up).
  void MoveFocus(Vector2 direction);
  // What an arrow that way steps now (onLeft or onRight), or none: it moves the focus.
  const EventList* ItemStep(Vector2 direction) const;

  // The open panel on top, and its focused widget (what the painter frames).
  static FocusPanel* Top() { return Open().empty() ? nullptr : Open().back(); }
  static Selectable* FocusedWidget() { return Top() ? Top()->focused() : nullptr; }
  // True when `obj` cannot take actions now: a panel is open and `obj` is not inside it.
  static bool Blocks(const GameObject* obj);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Selectable* FirstWidget() const;
  Ref<Selectable> focused_;
  struct OpenPanels : std::vector<FocusPanel*> {};  // the current world's, in opening order
  static OpenPanels& Open() { return World::Current().Part<OpenPanels>(); }
};
