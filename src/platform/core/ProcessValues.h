#pragma once
// Values of the current world that outlive scenes (selection values), registered by name so
// that the command line can set them (--set NAME=VALUE) and the dump can show them. The
// module that owns one registers it in its register function:
//
//   static inline WorldValue<int32_t> LevelNo;        // in LevelSelection
//   ProcessValues::Register("LevelSelection.LevelNo", LevelSelection::LevelNo);
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/WorldSlot.h"

class ProcessValues {
 public:
  using Slot = std::variant<int32_t*, float*, bool*, std::string*>;

  // The value must outlive every later use of the registry (held by the world, as a
  // WorldValue's is). Registering a name again replaces the slot.
  static bool Register(const std::string& name, int32_t* value);
  static bool Register(const std::string& name, float* value);
  static bool Register(const std::string& name, bool* value);
  static bool Register(const std::string& name, std::string* value);
  template <typename T>
  static bool Register(const std::string& name, const WorldValue<T>& value) {
    return Register(name, &value.Get());
  }
  static void Unregister(const std::string& name);

  // Parses `text` for the slot's type and stores it. Returns an empty string on success,
  // otherwise one line saying what is wrong (and the value is left alone).
  static std::string Set(std::string_view name, std::string_view text);

  // Every registered value, by name in sorted order.
  static const std::map<std::string, Slot, std::less<>>& All();
};
