#pragma once
// Diagnostic log: free-text lines at three levels. Every line is kept (tests and the headless
// dump read what a run said) and goes to the run's log file when one is open; only warnings
// reach the terminal, so a player's terminal stays quiet in normal play.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning };

class Log {
 public:
  // A line for whoever debugs the game, written often (every physics step): never echoed.
  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  // A problem the game survives (a configuration error met at run time, a device that is absent).
  static void Warn(std::string_view line);
  // Logs a warning only the first time `key` is seen, so a per-frame fault stays one line.
  static void WarnOnce(std::string_view key, std::string_view line);

  // The most recent lines (at most 200,000 are kept); Dropped() counts the older ones let go.
  static const std::vector<std::string>& Lines();
  static long long Dropped();
  static void Clear();
  // Lines at this level and above go to stderr (warnings by default).
  static void SetEchoLevel(LogLevel lowest);
  // false mutes the terminal altogether; true restores the default (warnings only).
  static void SetEcho(bool toStderr);
  // Also writes every line from now on to `file` (not owned; nullptr stops). The lines kept
  // so far are written first, so the file tells the whole run.
  static void SetFile(std::FILE* file);
  // Number of lines that contain `text`.
  static int Count(std::string_view text);
};
