/*
 * Ties the game's keys to SDL through one table of scancodes indexed by Key. ScancodeOf reads it
 * directly and KeyOfScancode searches it backwards, while KeyLabel sends the scancode through a
 * keyboard layout and asks SDL for the resulting key's name.
 */
#include "platform/input/KeyLabel.h"

#include <SDL.h>

#include <array>

namespace {
// Every key's scancode, in the order of the Key enumeration.
const std::array<SDL_Scancode, kKeyCount>& Scancodes() {
  // Built once, on the first call. A key added to ROTORHAWK_KEYS needs an entry here too, or its
  // slot stays 0, which is SDL_SCANCODE_UNKNOWN.
  static const std::array<SDL_Scancode, kKeyCount> codes = [] {
    std::array<SDL_Scancode, kKeyCount> c{};
    auto at = [&c](Key k) -> SDL_Scancode& { return c[static_cast<size_t>(k)]; };
    // Counts on the letters being consecutive in both Key and SDL's scancodes, as the loops for
    // digits and function keys do for theirs.
    for (int i = 0; i < 26; ++i) at(static_cast<Key>(static_cast<int>(Key::A) + i)) = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
    // The number row runs 1..9, then 0.
    at(Key::Alpha0) = SDL_SCANCODE_0;
    for (int i = 1; i <= 9; ++i) at(static_cast<Key>(static_cast<int>(Key::Alpha0) + i)) = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
    for (int i = 0; i < 12; ++i) at(static_cast<Key>(static_cast<int>(Key::F1) + i)) = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
    at(Key::Space) = SDL_SCANCODE_SPACE;
    at(Key::Return) = SDL_SCANCODE_RETURN;
    at(Key::Escape) = SDL_SCANCODE_ESCAPE;
    at(Key::Tab) = SDL_SCANCODE_TAB;
    at(Key::Backspace) = SDL_SCANCODE_BACKSPACE;
    at(Key::Delete) = SDL_SCANCODE_DELETE;
    at(Key::Insert) = SDL_SCANCODE_INSERT;
    at(Key::Home) = SDL_SCANCODE_HOME;
    at(Key::End) = SDL_SCANCODE_END;
    at(Key::PageUp) = SDL_SCANCODE_PAGEUP;
    at(Key::PageDown) = SDL_SCANCODE_PAGEDOWN;
    at(Key::LeftShift) = SDL_SCANCODE_LSHIFT;
    at(Key::RightShift) = SDL_SCANCODE_RSHIFT;
    at(Key::LeftControl) = SDL_SCANCODE_LCTRL;
    at(Key::RightControl) = SDL_SCANCODE_RCTRL;
    at(Key::LeftAlt) = SDL_SCANCODE_LALT;
    at(Key::RightAlt) = SDL_SCANCODE_RALT;
    at(Key::Left) = SDL_SCANCODE_LEFT;
    at(Key::Right) = SDL_SCANCODE_RIGHT;
    at(Key::Up) = SDL_SCANCODE_UP;
    at(Key::Down) = SDL_SCANCODE_DOWN;
    at(Key::Semicolon) = SDL_SCANCODE_SEMICOLON;
    at(Key::Apostrophe) = SDL_SCANCODE_APOSTROPHE;
    at(Key::Comma) = SDL_SCANCODE_COMMA;
    at(Key::Period) = SDL_SCANCODE_PERIOD;
    at(Key::Slash) = SDL_SCANCODE_SLASH;
    at(Key::LeftBracket) = SDL_SCANCODE_LEFTBRACKET;
    at(Key::RightBracket) = SDL_SCANCODE_RIGHTBRACKET;
    return c;
  }();
  return codes;
}
}  // namespace

int32_t ScancodeOf(Key k) { return Scancodes()[static_cast<size_t>(k)]; }

std::optional<Key> KeyOfScancode(int32_t scancode) {
  // The keypad's Enter has no Key of its own and acts as Return. ScancodeOf(Key::Return) still
  // gives the main key alone.
  if (scancode == SDL_SCANCODE_KP_ENTER) return Key::Return;
  const auto& codes = Scancodes();
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == scancode) return static_cast<Key>(i);
  return std::nullopt;
}

// The layout is a parameter so that labels can be worked out for any mapping. For Key::W, a layout
// that returns the keycode of z gives "Z".
std::string KeyLabel(Key k, const std::function<int32_t(int32_t)>& layout) {
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(layout(ScancodeOf(k))));
  // A key the layout leaves without a symbol still has its place.
  return name && *name ? name : std::string(KeyName(k));
}

std::string KeyLabel(Key k) {
  // Uses the layout SDL currently has, so the label can change when the player switches layouts.
  return KeyLabel(k, [](int32_t sc) { return static_cast<int32_t>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))); });
}
