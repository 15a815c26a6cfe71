/*
 * Writes the label of an action's bound input into the Text on the same object. Update compares
 * the current binding with the one last shown and calls Show again when they differ.
 */
#include "platform/ui/KeyHint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

REFLECT(KeyHint, Behaviour) {
  c.Field("action", &KeyHint::action);
  c.Field("place", &KeyHint::place);
  c.Field("format", &KeyHint::format);
}

void KeyHint::Update() {
  // Rebinding is rare: the text is made again only when the binding changed.
  if (!action_ || InputBindings::Get(*action_) != shown_) Show();
}

void KeyHint::Show() {
  action_ = InputBindings::ActionFromName(action);
  Text* t = GetComponent<Text>();
  if (!action_) {
    Log::WarnOnce("key-hint:" + action, "KeyHint: no action named \"" + action + "\"; the text stays as it is");
    SetEnabled(false);  // said once; not looked up again every frame
    return;
  }
  // Remembered before the check for a Text, so an object without one does not repeat this work
  // every frame.
  shown_ = InputBindings::Get(*action_);
  if (!t) return;
  const auto inputs = Rebinding::Inputs(shown_, BindingDevice::KeyboardMouse);
  const bool has = place >= 0 && static_cast<size_t>(place) < inputs.size();
  const std::string key = has ? Rebinding::Label(inputs[static_cast<size_t>(place)]) : "none";
  std::string out = format;
  // Only the first "{}" is replaced; a format without it is shown unchanged.
  if (const size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, key);
  t->text = out;
}
