#include "platform/core/Log.h"

#include <cstdio>
#include <unordered_set>

#include "platform/core/World.h"

namespace {
// The kept lines are bounded: a line written every physics step must not grow memory for as
// long as the game runs. Past the bound the older half goes, in one sweep.
constexpr size_t kMaxKeptLines = 200000;

struct LogState {
  std::vector<std::string> lines;
  long long dropped = 0;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  // Looked up without making a string, so a fault met every frame costs no allocation here.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> onceKeys;
};
// Lines are kept by the current world; whether they also go to stderr is the program's choice.
bool g_echo = true;
LogState& State() { return World::Current().Part<LogState>(); }
void Emit(std::string line) {
  if (g_echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (!World::CurrentOrNull()) return;  // before the game's world is made (the command line)
  auto& s = State();
  if (s.lines.size() >= kMaxKeptLines) {
    const size_t drop = kMaxKeptLines / 2;
    s.dropped += static_cast<long long>(drop);
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  s.lines.push_back(std::move(line));
}
}  // namespace

void Log::Info(std::string_view line) { Emit(std::string(line)); }
void Log::Warn(std::string_view line) { Emit("warning: " + std::string(line)); }
void Log::WarnOnce(std::string_view key, std::string_view line) {
  if (!World::CurrentOrNull()) return Warn(line);
  auto& keys = State().onceKeys;
  if (keys.find(key) != keys.end()) return;
  keys.emplace(key);
  Warn(line);
}
const std::vector<std::string>& Log::Lines() { return State().lines; }
long long Log::Dropped() { return State().dropped; }
void Log::Clear() {
  State().lines.clear();
  State().dropped = 0;
  State().onceKeys.clear();
}
void Log::SetEcho(bool toStderr) { g_echo = toStderr; }
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
