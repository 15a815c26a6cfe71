/*
 * Keeps a table of names and typed pointers for the current world, and writes text into the values
 * behind them. Set finds the slot, lets its pointer type pick the Parse overload, and stores the
 * result only when the whole text was accepted. The table holds bare pointers, so erasing a name
 * leaves the value itself untouched.
 */
#include "platform/core/ProcessValues.h"

#include <charconv>
#include <cmath>

#include "platform/core/World.h"

namespace {
struct Values : std::map<std::string, ProcessValues::Slot, std::less<>> {};
Values& Table() { return World::Current().Part<Values>(); }

bool Parse(std::string_view s, int32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it can't use: "12x" yields 12 with p at the x, so the
  // end check is what rejects it.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
// Decimal only: "0x10" or "inf" is no value a player meant.
bool Parse(std::string_view s, float& out) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}
bool Parse(std::string_view s, bool& out) {
  if (s == "true" || s == "1") return out = true, true;
  if (s == "false" || s == "0") return out = false, true;
  return false;
}
bool Parse(std::string_view s, std::string& out) {
  out = std::string(s);
  return true;
}
const char* TypeName(int32_t*) { return "a whole number"; }
const char* TypeName(float*) { return "a number"; }
const char* TypeName(bool*) { return "true or false"; }
const char* TypeName(std::string*) { return "a text"; }
}  // namespace

bool ProcessValues::Register(const std::string& name, int32_t* value) { return Table()[name] = value, true; }
bool ProcessValues::Register(const std::string& name, float* value) { return Table()[name] = value, true; }
bool ProcessValues::Register(const std::string& name, bool* value) { return Table()[name] = value, true; }
bool ProcessValues::Register(const std::string& name, std::string* value) { return Table()[name] = value, true; }
void ProcessValues::Unregister(const std::string& name) { Table().erase(name); }

std::string ProcessValues::Set(std::string_view name, std::string_view text) {
  auto it = Table().find(name);
  if (it == Table().end()) return "no process-wide value named \"" + std::string(name) + "\"";
  return std::visit(
      [&](auto* slot) -> std::string {
        // v takes its type from the slot, so "1.5" fails for an int32_t* slot but parses for a
        // float* one. Parsing into v first keeps *slot unchanged on failure.
        std::remove_pointer_t<decltype(slot)> v{};
        if (!Parse(text, v))
          return std::string(name) + ": \"" + std::string(text) + "\" is not " + TypeName(slot);
        *slot = std::move(v);
        return {};
      },
      it->second);
}

const std::map<std::string, ProcessValues::Slot, std::less<>>& ProcessValues::All() { return Table(); }
