#pragma once
// The game's keys as SDL knows them: by scancode (where the key is) for reading the keyboard,
// and by the layout's keycode for the label a player sees.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/Key.h"

// The cap's label of a key on the keyboard layout in use ("Z" for Key::W on a French keyboard).
std::string KeyLabel(Key k);
// The same with another layout: scancode to SDL keycode, for layouts the machine lacks.
std::string KeyLabel(Key k, const std::function<int32_t(int32_t scancode)>& layout);
// The SDL scancode of the key, and the key of a scancode (nullopt for keys the game lacks).
int32_t ScancodeOf(Key k);
std::optional<Key> KeyOfScancode(int32_t scancode);
