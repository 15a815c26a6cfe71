#include "platform/core/Log.h"

#include <unordered_set>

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
  bool echo = true;
  LogLevel echoLevel = LogLevel::Warning;
  std::FILE* file = nullptr;
};
LogState& State() {
  static LogState s;
  return s;
}
void WriteLine(std::FILE* f, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
}
void Keep(std::string line) {
  auto& s = State();
  if (s.lines.size() >= kMaxKeptLines) {
    const size_t drop = kMaxKeptLines / 2;
    s.dropped += static_cast<long long>(drop);
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  s.lines.push_back(std::move(line));
}
void Emit(LogLevel level, std::string_view prefix, std::string_view text) {
  auto& s = State();
  std::string line;
  line.reserve(prefix.size() + text.size());
  line.append(prefix).append(text);
  if (s.echo && level >= s.echoLevel) WriteLine(stderr, line);
  if (s.file) WriteLine(s.file, line);
  Keep(std::move(line));
}
}  // namespace

void Log::Debug(std::string_view line) { Emit(LogLevel::Debug, {}, line); }
void Log::Info(std::string_view line) { Emit(LogLevel::Info, {}, line); }
void Log::Warn(std::string_view line) {
  Emit(LogLevel::Warning, "warning: ", line);
  // A warning is what a bug report is about: it must be in the file even if the game dies next.
  if (State().file) std::fflush(State().file);
}
void Log::WarnOnce(std::string_view key, std::string_view line) {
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
  State().echo = true;
  State().echoLevel = lowest;
}
void Log::SetEcho(bool toStderr) {
  State().echo = toStderr;
  State().echoLevel = LogLevel::Warning;
}
void Log::SetFile(std::FILE* file) {
  auto& s = State();
  s.file = file;
  if (file)
    for (const auto& l : s.lines) WriteLine(file, l);
}
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
