#include "platform/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace {
struct LogState {
  std::vector<std::string> lines;
  std::unordered_set<std::string> onceKeys;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
void Emit(std::string line) {
  auto& s = State();
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  s.lines.push_back(std::move(line));
}
}  // namespace

void Log::Info(std::string_view line) { Emit(std::string(line)); }
void Log::Warn(std::string_view line) { Emit("warning: " + std::string(line)); }
void Log::WarnOnce(std::string_view key, std::string_view line) {
  if (State().onceKeys.emplace(key).second) Warn(line);
}
const std::vector<std::string>& Log::Lines() { return State().lines; }
void Log::Clear() {
  State().lines.clear();
  State().onceKeys.clear();
}
void Log::SetEcho(bool toStderr) { State().echo = toStderr; }
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
