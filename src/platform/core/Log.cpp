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
// Lines are kept by the current world; where they also go (the terminal from a level up, the
// run's log file) is the program's choice.
struct Output {
  bool echo = true;
  LogLevel echoLevel = LogLevel::Warning;
  std::FILE* file = nullptr;
};
Output g_out;
LogState& State() { return World::Current().Part<LogState>(); }
void WriteLine(std::FILE* f, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
}
void Keep(std::string line) {
  if (!World::CurrentOrNull()) return;  // before the game's world is made (the command line)
  auto& s = State();
  if (s.lines.size() >= kMaxKeptLines) {
    const size_t drop = kMaxKeptLines / 2;
    s.dropped += static_cast<long long>(drop);
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  s.lines.push_back(std::move(line));
}
void Emit(LogLevel level, std::string_view prefix, std::string_view text) {
  std::string line;
  line.reserve(prefix.size() + text.size());
  line.append(prefix).append(text);
  if (g_out.echo && level >= g_out.echoLevel) WriteLine(stderr, line);
  if (g_out.file) WriteLine(g_out.file, line);
  Keep(std::move(line));
}
}  // namespace

void Log::Debug(std::string_view line) { Emit(LogLevel::Debug, {}, line); }
void Log::Info(std::string_view line) { Emit(LogLevel::Info, {}, line); }
void Log::Warn(std::string_view line) {
  Emit(LogLevel::Warning, "warning: ", line);
  // A warning is what a bug report is about: it must be in the file even if the game dies next.
  if (g_out.file) std::fflush(g_out.file);
}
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
void Log::SetEchoLevel(LogLevel lowest) {
  g_out.echo = true;
  g_out.echoLevel = lowest;
}
void Log::SetEcho(bool toStderr) {
  g_out.echo = toStderr;
  g_out.echoLevel = LogLevel::Warning;
}
void Log::SetFile(std::FILE* file) {
  g_out.file = file;
  if (file && World::CurrentOrNull())
    for (const auto& l : State().lines) WriteLine(file, l);
}
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
