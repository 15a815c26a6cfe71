#pragma once
// Diagnostic log: free-text information lines. Lines go to stderr (unless muted) and are kept
// so that tests and the headless dump can read what a run said.
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  static void Info(std::string_view line);
  // A problem the game survives (a configuration error met at run time, a device that is absent).
  static void Warn(std::string_view line);
  // Logs a warning only the first time `key` is seen, so a per-frame fault stays one line.
  static void WarnOnce(std::string_view key, std::string_view line);

  // The most recent lines (at most 200,000 are kept); Dropped() counts the older ones let go.
  static const std::vector<std::string>& Lines();
  static long long Dropped();
  static void Clear();
  static void SetEcho(bool toStderr);
  // Number of lines that contain `text`.
  static int Count(std::string_view text);
};
