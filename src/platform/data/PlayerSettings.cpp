/*
 * Loads the options into the current world's state and writes them back when they differ from what
 * was last read or written. Open parses the file into a fresh set of values, keeps that as the
 * saved copy and passes it through Set; Save compares the two copies, formats the values in force
 * and replaces the file whole. Until Open has run there is no file path, so Save can only keep
 * changes in memory. Neither Open nor Set touches the input system: ApplyControls must follow for
 * new controls to take effect.
 */
#include "platform/data/PlayerSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/XdgDirs.h"
#include "platform/data/SettingsSchema.h"

namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // One write may take only part of the text: of 100 bytes with 60 taken, the next call starts
    // at byte 60 with 40 left.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A crash or a full disk at any point leaves either the old file or the new one, never half
// of one: the text goes to a temp file beside it, is synced, and is renamed over the old.
bool WriteAtomically(const fs::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return error = ec.message(), false;
  // A rename replaces a file in one step only within one filesystem, hence a temp name in the same
  // folder; mkstemp fills in the X's.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return error = std::strerror(errno), false;
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept before close, which may overwrite the errno of a failed write or sync.
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
    error = std::strerror(written && closed ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is made durable by syncing the folder.
  if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
}  // namespace

fs::path ResolveConfigDir(const std::string& given) {
  if (!given.empty()) return given;
  const fs::path home = XdgConfigHome();
  return home.empty() ? home : home / "rotorhawk";
}

void PlayerSettings::Set(const SettingsValues& values) {
  // Equal values leave the revision alone, so a loop watching it does no needless work.
  if (values == S().current) return;
  S().current = values;
  ++S().revision;
}

void PlayerSettings::ApplyControls() {
  InputBindings::SetAll(S().current.controls.bindings);
  InputBindings::SetTuning(S().current.controls.tuning);
}

void PlayerSettings::Open(const fs::path& dir) {
  S().file = dir.empty() ? fs::path() : dir / "settings.json";
  SettingsValues read;
  if (!S().file.empty()) {
    std::ifstream in(S().file, std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      std::vector<std::string> warnings;
      read = SettingsSchema::Parse(text.str(), S().file.string(), warnings);
      for (const std::string& w : warnings) Log::Warn(w);
    } else {
      std::error_code ec;
      if (fs::exists(S().file, ec)) Log::Warn(S().file.string() + ": cannot be read; every option at its default");
    }
  }
  S().saved = read;
  Set(read);
}

bool PlayerSettings::Save() {
  if (S().current == S().saved) return true;  // a damaged file stays as it is until something changes
  if (S().file.empty()) {
    Log::WarnOnce("settings-no-dir", "options: no config dir (no --config-dir, XDG_CONFIG_HOME or home dir); "
                                     "options are kept for this run only");
    return false;
  }
  std::string error;
  if (!WriteAtomically(S().file, SettingsSchema::Format(S().current), error)) {
    Log::Warn(S().file.string() + ": cannot be written (" + error + "); the options are kept for this run only");
    return false;
  }
  // Moved on only after a successful write, so a failed save is tried again by the next call.
  S().saved = S().current;
  return true;
}
