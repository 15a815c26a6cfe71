/*
 * Holds editable text and one shared focus. Typing, setting the text and lowering the limit all
 * end in SetText, which applies the limit and fires onValueChanged only when the text really
 * changed.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Utf8.h"

REFLECT(InputField, Selectable) {
  c.Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
  c.Property("text", &InputField::text, &InputField::SetText);
  c.Field("onValueChanged", &InputField::onValueChanged);
}

void InputField::SetText(const std::string& t) {
  std::string valid = ValidUtf8Prefix(t, static_cast<size_t>(characterLimit_));
  if (valid == text_) return;
  text_ = std::move(valid);
  onValueChanged.Invoke();
}

void InputField::SetCharacterLimit(int limit) {
  limit = std::max(limit, 0);
  if (limit == characterLimit_) return;
  characterLimit_ = limit;
  SetText(text_);
}

void InputField::Type(std::string_view typed) {
  std::string t = text_;
  for (char c : typed) {
    if (c == '\b') {
      // The text is valid UTF-8: step back over continuation bytes to the character's start.
      while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
      // Removes the character's first byte: for "é" (C3 A9) the loop drops A9 and this line drops
      // C3.
      if (!t.empty()) t.pop_back();
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      t += c;
    }
  }
  SetText(t);
}

InputField* InputField::focused() {
  InputField* f = focused_.Get();
  // A disabled or locked field reads as unfocused without the stored focus being cleared here.
  return f && f->isActiveAndEnabled() && f->interactable ? f : nullptr;
}

void InputField::OnPointerDown(const PointerEvent&) {
  if (interactable) focused_ = this;
}

void InputField::OnDisable() {
  if (isFocused()) focused_ = nullptr;
}
