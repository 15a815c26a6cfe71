#pragma once
// The game's saved data: typed values by case-sensitive key, read and written in memory at any
// time (cheap enough for every frame). The saved-data system writes what changed to disk at the
// end of the frame, when the scene changes and when the program ends; the game never flushes.
//
//   HasKey(key)            true when the key holds a value of any type
//   GetInt/GetFloat/GetString(key)
//                          the value; 0, 0.0 or "" when the key is absent or holds another type
//   SetInt/SetFloat/SetString(key, value)
//                          replaces value and type; writing the value already held costs nothing
//
// Keys are never deleted. Before the saved-data system starts (tests of single behaviours),
// the calls use a store of the current world that lives in memory only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key) { return Store().Has(key); }
  static int32_t GetInt(std::string_view key) { return Store().GetInt(key); }
  static float GetFloat(std::string_view key) { return Store().GetFloat(key); }
  // Valid until the next write of this key.
  static const std::string& GetString(std::string_view key) { return Store().GetString(key); }
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }

  // Every key with its value, ordered by key.
  static PrefsSnapshot Snapshot() { return Store().Snapshot(); }

  // The store the calls above use; nullptr goes back to the in-memory store of the world.
  static void Use(PrefsStore* store) { S().current = store; }
  static PrefsStore& Store() {
    State& s = S();
    return s.current ? *s.current : s.memory;
  }

 private:
  struct State {
    PrefsStore* current = nullptr;
    PrefsStore memory;
  };
  static State& S() { return World::Current().Part<State>(); }
};
