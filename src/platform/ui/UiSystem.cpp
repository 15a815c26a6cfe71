#include "platform/ui/UiSystem.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptActions.h"
#include "platform/data/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenSizeEvents.h"
#include "platform/ui/Slider.h"

namespace {
// The widget of type T at the step's path, active; otherwise `error` says why.
template <typename T>
T* WidgetAt(const ScriptStep& step, const char* typeName, std::string& error) {
  Scene* scene = Scene::Current();
  GameObject* obj = scene ? scene->FindByPath(step.target) : nullptr;
  if (!obj) {
    error = "no object at path \"" + step.target + "\"";
    return nullptr;
  }
  T* w = obj->GetComponent<T>();
  if (!w) {
    error = "\"" + step.target + "\" has no " + typeName;
    return nullptr;
  }
  if (!obj->activeInHierarchy()) {
    error = "\"" + step.target + "\" is not active";
    return nullptr;
  }
  return w;
}
}  // namespace

// Starting from the current size means the first run refits nothing unless the screen has changed
// since.
UiSystem::UiSystem() : screenWidth_(Screen::width()), screenHeight_(Screen::height()) {
  ScriptActions::Register("click", [this](const ScriptStep& s) {
    std::string error;
    // WidgetAt leaves `error` empty when it finds the widget, so an empty result means no
    // complaint.
    if (Button* b = WidgetAt<Button>(s, "Button", error)) events_.Click(*b->gameObject());
    return error;
  });
  // Slider and text are what a player does: a widget that is not interactable ignores them.
  ScriptActions::Register("slider", [](const ScriptStep& s) {
    std::string error;
    if (!std::isfinite(s.value)) return std::string("the value is not a number");
    if (Slider* sl = WidgetAt<Slider>(s, "Slider", error); sl && sl->interactable)
      sl->SetValue(static_cast<float>(s.value));
    return error;
  });
  ScriptActions::Register("text", [](const ScriptStep& s) {
    std::string error;
    if (InputField* f = WidgetAt<InputField>(s, "InputField", error); f && f->interactable)
      f->SetText(s.text);
    return error;
  });
}

// The click action holds `this`, so it must not outlive the service.
UiSystem::~UiSystem() {
  ScriptActions::Unregister("click");
  ScriptActions::Unregister("slider");
  ScriptActions::Unregister("text");
}

void UiSystem::Run(FramePhase) {
  if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    hudScale_ = PlayerSettings::Current().accessibility.hudScale;
    Canvas::FitAll();
    ScreenSizeEvents::Resized();
  } else if (hudScale_ != PlayerSettings::Current().accessibility.hudScale) {
    // Laid out again as for a new size: the panels that fit themselves to the screen too.
    hudScale_ = PlayerSettings::Current().accessibility.hudScale;
    Canvas::FitAll();
    ScreenSizeEvents::Resized();
  }
  for (const PointerChange& c : Input::pointerChanges()) events_.Process(c);
  if (!Input::inputString().empty()) {
    // Typing at a field the keys have framed starts its editing: no Return needed first.
    if (!InputField::focused())
      if (auto* framed = dynamic_cast<InputField*>(FocusPanel::FocusedWidget()); framed && !sceneFresh_) framed->Edit();
    if (InputField* f = InputField::focused()) f->Type(Input::inputString());
  }
  Navigate();
}

namespace {
struct Step {
  InputAction action;
  PadButton pad;
  Vector2 direction;
};
constexpr Step kSteps[] = {{InputAction::NavigateUp, PadButton::DpadUp, {0, 1}},
                           {InputAction::NavigateDown, PadButton::DpadDown, {0, -1}},
                           {InputAction::NavigateLeft, PadButton::DpadLeft, {-1, 0}},
                           {InputAction::NavigateRight, PadButton::DpadRight, {1, 0}}};
}  // namespace

void UiSystem::Navigate() {
  FocusPanel* panel = FocusPanel::Top();
  Cursor::SetFreedByPanel(panel != nullptr);
  // A key pressed while the scene loaded reaches its first frame, before Start has set up the
  // panels: the main menu's Play would be pressed under the profile that Start opens on top.
  if (std::exchange(sceneFresh_, false) || !panel) return;
  InputField* field = InputField::focused();
  if (field && FocusPanel::Blocks(field->gameObject())) field->EndEdit(), field = nullptr;  // covered by a panel
  if (field) {
    panel->Focus(field);  // a field the pointer chose holds the focus frame too
    Edit(*panel, *field);
    // Every key belongs to the field while it is typed in.
    Input::ConsumePresses();
    return;
  }
  bool acted = false;
  for (const Step& s : kSteps) {
    if (!Input::GetActionDown(s.action)) continue;
    acted = true;
    auto* slider = dynamic_cast<Slider*>(panel->focused());
    if (slider && slider->Step(s.direction)) continue;
    if (const EventList* step = panel->ItemStep(s.direction)) step->Invoke();
    else panel->MoveFocus(s.direction);
  }
  Selectable* target = nullptr;
  if (Input::GetActionDown(InputAction::Submit)) target = panel->focused(), acted = true;
  if (Input::GetActionDown(InputAction::Cancel) && panel->cancelButton) target = panel->cancelButton.Get(), acted = true;
  // One press does one thing: the panel took it, so flight keys bound to the same key ignore it.
  if (acted) Input::ConsumePresses();
  if (!target || !target->isActiveAndEnabled()) return;
  if (auto* field = dynamic_cast<InputField*>(target)) return field->Edit();
  auto* button = dynamic_cast<Button*>(target);
  if (!button) return;
  if (button->interactable) events_.Click(*button->gameObject());
  else button->onRefused.Invoke();
}

// Typing goes in through the frame's text. Submit or Cancel ends the editing; the keyboard's
// up and down end it and move on, so a form is filled in with Return, typing and the arrows.
// A controller's D-pad edits a character at a time: up and down step the last one, right adds
// one, left takes one off.
void UiSystem::Edit(FocusPanel& panel, InputField& field) {
  if (Input::GetActionDown(InputAction::Submit) || Input::GetActionDown(InputAction::Cancel)) return field.EndEdit();
  for (const Step& s : kSteps) {
    if (Input::GetPadButtonDown(s.pad)) {
      if (s.direction.y != 0) field.StepLastCharacter(s.direction.y > 0 ? 1 : -1);
      else if (s.direction.x > 0) field.AppendStepCharacter();
      else field.Type("\b");
    } else if (Input::GetActionDown(s.action) && s.direction.y != 0) {
      field.EndEdit();
      panel.MoveFocus(s.direction);
      return;
    }
  }
}
