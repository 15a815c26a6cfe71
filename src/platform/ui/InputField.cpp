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
