#pragma once
// A text input field. Its text is always valid UTF-8 and never longer than the character
// limit; every change fires onValueChanged. A press on it gives it the keyboard focus (one
// field at a time); a press anywhere else, or switching it off, takes the focus away.
#include <string>
#include <string_view>

#include "platform/core/WorldSlot.h"

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class InputField final : public Selectable {
  COMPONENT(InputField)
 public:
  EventList onValueChanged;

  const std::string& text() const { return text_; }
  // Malformed bytes become U+FFFD; text past the limit is cut off.
  void SetText(const std::string& t);
  // In characters; 0 means no limit. A lower limit cuts the current text.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  // Typed text from the keyboard: '\b' removes the last character, other control
  // characters are dropped, the rest is added at the end (within the limit).
  void Type(std::string_view typed);
  bool isFocused() const { return focused_.Get() == this; }
  // The field that takes typing: focused, switched on and interactable; nullptr when none.
  static InputField* focused();
  static void ClearFocus() { focused_ = nullptr; }

  void OnPointerDown(const PointerEvent&) override;
  void OnDisable() override;

 private:
  std::string text_;
  int characterLimit_ = 0;
  static inline WorldSlot<InputField> focused_;
};
