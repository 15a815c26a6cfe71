#pragma once
// Every key of the options file once: its section and name, its kind, default and range, and
// how it reads and writes the values. The file reader, the writer and the options screen use
// this one table; docs/settings.md describes the same keys for players.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/PlayerSettings.h"

struct SettingKey {
  enum class Kind { Toggle, Real, Choice, Count };
  std::string_view section;
  std::string_view name;
  Kind kind = Kind::Toggle;
  // Real: the closed range and the options screen's step. Count: the allowed values.
  double min = 0, max = 0, step = 0;
  std::span<const std::string_view> choices;  // Choice: the names, by value 0, 1, ...
  std::span<const int> counts;                // Count: the allowed whole numbers
  double (*get)(const SettingsValues&) = nullptr;  // toggles as 0/1, choices as their index
  void (*set)(SettingsValues&, double) = nullptr;

  std::string Path() const;  // "section.name"
  // The value as the options screen shows it ("on", "normal", "0.75", "none").
  std::string Text(const SettingsValues& v) const;
  // The next (or previous) value: a toggle flips, choices and counts go round, reals move
  // one step and stop at the range's ends.
  void Step(SettingsValues& v, int direction) const;
};

namespace SettingsSchema {
std::span<const SettingKey> Keys();
const SettingKey* Find(std::string_view path);  // "display.vsync"; nullptr when unknown

// Reads an options file's text: keys missing, unknown, of the wrong type or out of range
// keep their defaults, and each such problem adds one line naming the file and the key.
SettingsValues Parse(const std::string& text, const std::string& file, std::vector<std::string>& warnings);
// The file's text for these values, every key in table order.
std::string Format(const SettingsValues& values);
}  // namespace SettingsSchema
