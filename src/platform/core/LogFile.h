#pragma once
// The log file of one run, for bug reports: $XDG_STATE_HOME/rotorhawk/ (by default
// ~/.local/state/rotorhawk/), named after the start time. Only the newest files are kept.
#include <cstdio>
#include <filesystem>
#include <string>

class LogFile {
 public:
  static constexpr int kKeptRuns = 5;

  // The folder for log files: `given` if not empty, else the XDG state folder; empty when
  // there is no home either.
  static std::filesystem::path ResolveDir(const std::string& given = {});

  // Opens a new file in `dir`, removing the oldest so that at most kKeptRuns remain, and
  // sends the log to it. A folder that cannot be written leaves the run without a file (one
  // warning says so): the game does not need it.
  explicit LogFile(const std::filesystem::path& dir);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  const std::filesystem::path& path() const { return path_; }
  bool open() const { return file_ != nullptr; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};
