/*
 * Picks an unused path for the next replay file and deletes the oldest ones to make room.
 * NextKeptReplay finds the state folder and NextKeptReplayIn does the work there: make the folder,
 * prune, then choose a name. The file itself is not created here.
 */
#include "platform/data/KeptReplays.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/prefs/DataDir.h"

namespace {
constexpr const char* kExtension = ".rhreplay";

// UTC to the microsecond, so names sort by the time made.
std::string Stamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const std::time_t t = system_clock::to_time_t(when);
  const long long us = duration_cast<microseconds>(when.time_since_epoch()).count() % 1000000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char name[64];
  std::snprintf(name, sizeof name, "run-%04d%02d%02d-%02d%02d%02d.%06lld", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, us);
  return name + std::string(kExtension);
}
}  // namespace

std::filesystem::path NextKeptReplayIn(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the replay folder \"" + dir.string() + "\": " + ec.message();
    return {};
  }
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == kExtension) kept.push_back(entry.path());
  // For names made by Stamp, path order is age order, as the fields are zero-padded and run from
  // year to microsecond.
  std::sort(kept.begin(), kept.end());
  // With 12 files, i runs from 0 to 2 and 9 stay, so the next makes 10. Adding on the left avoids
  // an unsigned wrap when fewer than 9 are kept.
  for (size_t i = 0; i + (kKeptReplays - 1) < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
  // Two runs in one microsecond must not share a file.
  auto when = std::chrono::system_clock::now();
  std::filesystem::path next = dir / Stamp(when);
  while (std::filesystem::exists(next, ec)) {
    when += std::chrono::microseconds(1);
    next = dir / Stamp(when);
  }
  return next;
}

std::filesystem::path NextKeptReplay(std::string& error) {
  const std::filesystem::path state = ResolveStateDir();
  if (state.empty()) {
    error = "no home folder to keep replays in";
    return {};
  }
  return NextKeptReplayIn(state / "replays", error);
}
