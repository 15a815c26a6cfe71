#pragma once
// A text input field. Its text is always valid UTF-8 and never longer than the character
// limit; every change fires onValueChanged. A press on it, or Edit (Submit on the focused
// field of a panel), gives it the keyboard focus (one field at a time); a press anywhere else,
// EndEdit or switching it off takes the focus away. Without a keyboard, a controller edits
// the text a character at a time from `stepCharacters`.
#include <string>
#include <string_view>

#include "platform/core/WorldSlot.h"

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class InputField final : public Selectable {
  COMPONENT(InputField)
 public:
  EventList onValueChanged;
  // What a controller's up and down step the last character through, in order.
  std::string stepCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

  const std::string& text() const { return text_; }
  // Malformed bytes become U+FFFD; text past the limit is cut off.
  void SetText(const std::string& t);
  // In characters; 0 means no limit. A lower limit cuts the current text.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  // Typed text from the keyboard: '\b' removes the last character, other control
  // characters are dropped, the rest is added at the end (within the limit).
  void Type(std::string_view typed);
  // The last character to the one `by` places on in `stepCharacters` (wrapping round; one not
  // in the set goes to its first). An empty text gets the set's first character (by > 0) or
  // its last.
  void StepLastCharacter(int by);
  // Adds the first character of `stepCharacters` (within the limit).
  void AppendStepCharacter();
  void Edit() {
    if (interactable) focused_ = this;
  }
  void EndEdit() {
    if (isFocused()) focused_ = nullptr;
  }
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
