/*
 * Converts keys to names and back through one table generated from ROTORHAWK_KEYS, the list that
 * also generates Key, so positions and enumerators agree.
 */
#include "platform/input/Key.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {
#define ROTORHAWK_KEY_NAME(id, name) name,
    ROTORHAWK_KEYS(ROTORHAWK_KEY_NAME)
#undef ROTORHAWK_KEY_NAME
};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key k) { return kNames[static_cast<size_t>(k)]; }
