#pragma once
// Process-wide values that outlive scenes (selection values, static slots), registered by
// name so that the command line can set them (--set NAME=VALUE) and the dump can show them.
//
//   int32_t LevelSelection::LevelNo = 0;
//   static const bool levelNoRegistered =
//       ProcessValues::Register("LevelSelection.LevelNo", &LevelSelection::LevelNo);
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

class ProcessValues {
 public:
  using Slot = std::variant<int32_t*, float*, bool*, std::string*>;

  // The value must outlive every later use of the registry (a static member or global).
  // Registering a name again replaces the slot. Returns true, for use in static initialisers.
  static bool Register(const std::string& name, int32_t* value);
  static bool Register(const std::string& name, float* value);
  static bool Register(const std::string& name, bool* value);
  static bool Register(const std::string& name, std::string* value);
  static void Unregister(const std::string& name);

  // Parses `text` for the slot's type and stores it. Returns an empty string on success,
  // otherwise one line saying what is wrong (and the value is left alone).
  static std::string Set(std::string_view name, std::string_view text);

  // Every registered value, by name in sorted order.
  static const std::map<std::string, Slot, std::less<>>& All();
};
