#pragma once
// A text input field. Its text is always valid UTF-8 and never longer than the character
// limit; every change fires onValueChanged.
#include <string>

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

 private:
  std::string text_;
  int characterLimit_ = 0;
};
