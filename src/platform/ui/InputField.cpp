/*
 * Edits a short UTF-8 text from typed characters or from a controller's steps. Type and
 * StepLastCharacter build a new string and hand it to SetText, the one place that validates, cuts,
 * stores and announces a change. Positions are found by character, not by byte, so an edit never
 * splits a multi-byte character.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Utf8.h"

REFLECT(InputField, Selectable) {
  c.Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
  c.Property("text", &InputField::text, &InputField::SetText);
  c.Field("onValueChanged", &InputField::onValueChanged);
  c.Field("stepCharacters", &InputField::stepCharacters);
}

namespace {
// UTF-8 bytes after a character's first have the form 10xxxxxx; counting the others counts
// characters.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// The byte where the last character of valid UTF-8 `s` starts.
size_t LastCharacterAt(std::string_view s) {
  size_t at = s.size();
  while (at > 0 && Continuation(s[at - 1])) --at;
  return at > 0 ? at - 1 : 0;
}
size_t Characters(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}
}  // namespace

void InputField::SetText(const std::string& t) {
  std::string valid = ValidUtf8Prefix(t, static_cast<size_t>(characterLimit_));
  // An unchanged result fires no event, so a new limit that cuts nothing stays silent.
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
  // Counted as typed, so a huge paste stops growing at the limit and a backspace after it
  // takes off what shows.
  size_t count = Characters(t);
  const size_t limit = characterLimit_ > 0 ? static_cast<size_t>(characterLimit_) : SIZE_MAX;
  bool dropping = false;  // the character being typed did not fit: its other bytes go too
  for (char c : typed) {
    if (c == '\b') {
      // With a limit of 3 and the text "AB", typing "CDE" and a backspace drops D and E, then
      // removes C.
      if (!t.empty()) t.erase(LastCharacterAt(t)), --count;
      dropping = false;
    } else if (Continuation(c)) {
      if (!dropping) t += c;
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      dropping = count >= limit;
      if (!dropping) t += c, ++count;
    }
  }
  // Stored once for the whole input, so onValueChanged fires at most once per call.
  SetText(t);
}

void InputField::StepLastCharacter(int by) {
  std::vector<std::string_view> set;  // one entry per character
  for (size_t at = 0; at < stepCharacters.size();) {
    const size_t from = at;
    NextCodepoint(stepCharacters, at);
    set.push_back(std::string_view(stepCharacters).substr(from, at - from));
  }
  if (set.empty() || by == 0) return;
  if (text_.empty()) return SetText(std::string(by > 0 ? set.front() : set.back()));
  const size_t last = LastCharacterAt(text_);
  const auto it = std::find(set.begin(), set.end(), std::string_view(text_).substr(last));
  const int n = static_cast<int>(set.size());
  // The remainder of a negative number is negative in C++, hence the added n: from the first of 63
  // entries, a step of -1 gives (-1 + 63) % 63 = 62, the last.
  const int next = it == set.end() ? 0 : ((static_cast<int>(it - set.begin()) + by) % n + n) % n;
  SetText(text_.substr(0, last) + std::string(set[static_cast<size_t>(next)]));
}

void InputField::AppendStepCharacter() {
  size_t at = 0;
  if (stepCharacters.empty()) return;
  NextCodepoint(stepCharacters, at);
  Type(std::string_view(stepCharacters).substr(0, at));
}

InputField* InputField::focused() {
  InputField* f = focused_.Get();
  return f && f->isActiveAndEnabled() && f->interactable ? f : nullptr;
}

void InputField::OnPointerDown(const PointerEvent&) { Edit(); }

void InputField::OnDisable() { EndEdit(); }
