#include "platform/core/LogFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/XdgDirs.h"

namespace fs = std::filesystem;

namespace {
bool IsRunLog(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.rfind("rotorhawk-", 0) == 0 && p.extension() == ".log";
}

// Oldest first: the names start with the time, so name order is age order.
void RemoveOldest(const fs::path& dir, size_t keep) {
  std::error_code ec;
  std::vector<fs::path> logs;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && IsRunLog(e.path())) logs.push_back(e.path());
  std::sort(logs.begin(), logs.end());
  // With 7 logs and keep = 4, indexes 0 to 2 go. Adding on the left avoids logs.size() - keep,
  // which would wrap when there are fewer logs than keep.
  for (size_t i = 0; i + keep < logs.size(); ++i) fs::remove(logs[i], ec);
}
}  // namespace

fs::path LogFile::ResolveDir(const std::string& given) {
  if (!given.empty()) return given;
  const fs::path home = XdgStateHome();
  return home.empty() ? home : home / "rotorhawk";
}

LogFile::LogFile(const fs::path& dir) {
  if (dir.empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Warn("log file: cannot make " + dir.string() + ": " + ec.message());
    return;
  }
  RemoveOldest(dir, kKeptRuns - 1);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The process id keeps two runs started in the same second apart.
  path_ = dir / ("rotorhawk-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".log");
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    Log::Warn("log file: cannot write " + path_.string());
    path_.clear();
    return;
  }
  // Each line reaches the file as it is written, so a crash loses none of a bug report's
  // last lines; a few dozen lines a second make that cheap.
  std::setvbuf(file_, nullptr, _IOLBF, 1 << 14);
  Log::SetFile(file_);
}

LogFile::~LogFile() {
  if (!file_) return;
  Log::SetFile(nullptr);
  std::fclose(file_);
}
