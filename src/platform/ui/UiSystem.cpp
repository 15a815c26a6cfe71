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

UiSystem::UiSystem() : screenWidth_(Screen::width()), screenHeight_(Screen::height()) {
  ScriptActions::Register("click", [this](const ScriptStep& s) {
    std::string error;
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
  if (!Input::inputString().empty())
    if (InputField* f = InputField::focused()) f->Type(Input::inputString());
  Navigate();
}

void UiSystem::Navigate() {
  FocusPanel* panel = FocusPanel::Top();
  Cursor::SetFreedByPanel(panel != nullptr);
  // A key pressed while the scene loaded reaches its first frame, before Start has set up the
  // panels: the main menu's Play would be pressed under the profile that Start opens on top.
  if (std::exchange(sceneFresh_, false) || !panel) return;
  // Arrow keys belong to a text field while one is being typed in.
  const bool typing = InputField::focused() != nullptr;
  struct Step {
    InputAction action;
    Vector2 direction;
  };
  static constexpr Step kSteps[] = {{InputAction::NavigateUp, {0, 1}},
                                    {InputAction::NavigateDown, {0, -1}},
                                    {InputAction::NavigateLeft, {-1, 0}},
                                    {InputAction::NavigateRight, {1, 0}}};
  bool acted = false;
  if (!typing)
    for (const Step& s : kSteps) {
      if (!Input::GetActionDown(s.action)) continue;
      acted = true;
      const EventList& step = s.direction.x < 0 ? panel->onLeft : panel->onRight;
      if (s.direction.x != 0 && !step.empty()) step.Invoke();
      else panel->MoveFocus(s.direction);
    }
  Button* target = nullptr;
  if (Input::GetActionDown(InputAction::Submit)) target = panel->focused(), acted = true;
  if (Input::GetActionDown(InputAction::Cancel) && panel->cancelButton) target = panel->cancelButton.Get(), acted = true;
  // One press does one thing: the panel took it, so flight keys bound to the same key ignore it.
  if (acted) Input::ConsumePresses();
  if (!target || !target->isActiveAndEnabled()) return;
  if (target->interactable) events_.Click(*target->gameObject());
  else target->onRefused.Invoke();
}
