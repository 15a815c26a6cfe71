#include "platform/prefs/PrefsStore.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/WalCheck.h"

namespace fs = std::filesystem;

namespace {
bool Same(int32_t a, int32_t b) { return a == b; }
// Bitwise, so that -0.0 replaces 0.0 like any other new value.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const std::string& a, std::string_view b) { return a == b; }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

fs::path WithSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// A file that is there but cannot be SQLite's: shorter than its header, or another header.
std::string NotADatabase(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return {};  // missing, or new and empty
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  char head[sizeof kMagic] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(head, sizeof head);
  if (in.gcount() < static_cast<std::streamsize>(sizeof head))
    return "it is " + std::to_string(size) + " byte" + (size == 1 ? "" : "s") + " long, too short for a database";
  if (std::memcmp(head, kMagic, sizeof head) != 0) return "file is not a database";
  return {};
}

void InMemoryOnly(const fs::path& dir, const std::string& why) {
  Log::Warn("saved data: cannot write " + dir.string() + " (" + why +
            "); saved data is kept in memory only for this run");
}
}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

void PrefsStore::Open(const fs::path& dir) {
  db_.Close();
  dirty_.clear();
  values_.clear();
  file_.clear();
  retryAt_ = -1;
  if (dir.empty()) {
    Log::Warn("saved data: no data dir (no --data-dir, XDG_DATA_HOME or home dir); saved data "
              "is kept in memory only for this run");
    return;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) return InMemoryOnly(dir, ec.message());

  const fs::path file = dir / "saved.db";
  SavedDatabase::Rows rows;
  SavedDatabase::Result r;
  // SQLite takes a file too short for its header for a new, empty one and would write over it.
  if (const std::string why = NotADatabase(file); !why.empty()) {
    r = {SavedDatabase::Status::Damaged, why};
  } else {
    // Said before SQLite replays the log and the evidence is gone.
    if (const std::string lost = LostLogWrites(WithSuffix(file, "-wal")); !lost.empty())
      Log::Warn("saved data: " + file.string() + ": " + lost);
    r = db_.Open(file, rows);
  }
  if (r.status == SavedDatabase::Status::Damaged) {
    // Unless the file and its log are out of the way, never write over what may be saved there.
    if (!MoveAside(file, r.reason)) return;
    r = db_.Open(file, rows);
  }
  if (r.status == SavedDatabase::Status::Unwritable && Exists(file)) {
    // The values are there even if no change can be written: read them, leave the file be.
    const std::string why = r.reason;
    r = db_.Open(file, rows, SavedDatabase::Mode::ReadOnly);
    if (r.status == SavedDatabase::Status::Ok)
      Log::Warn("saved data: cannot write " + file.string() + " (" + why +
                "); its values are read, but changes of this run are not saved");
  }
  if (r.status != SavedDatabase::Status::Ok) return InMemoryOnly(dir, r.reason);
  file_ = file;
  values_.reserve(rows.size());
  for (auto& [key, value] : rows) values_.emplace(std::move(key), Entry{std::move(value)});
}

// The damaged file and its write-ahead log move together, so the pair still opens as it was.
bool PrefsStore::MoveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  fs::path aside = base;
  for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")) ||
                  Exists(WithSuffix(aside, "-shm"));
       ++n)
    aside = base + "." + std::to_string(n);
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, suffix);
    if (Exists(from)) fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      Log::Warn("saved data: " + file.string() + " is damaged (" + reason +
                ") and cannot be moved aside (" + ec.message() +
                "); saved data is kept in memory only for this run");
      return false;
    }
  }
  Log::Warn("saved data: " + file.string() + " is damaged (" + reason + "); moved it to " +
            aside.string() + "; starting from empty saved data");
  return true;
}

const std::string& PrefsStore::GetString(std::string_view key) const {
  static const std::string empty;
  const Entry* e = Find(key);
  const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
  return v ? *v : empty;
}

template <typename T, typename V>
void PrefsStore::Write(std::string_view key, const V& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{PrefsValue(std::in_place_type<T>, value)}).first;
  } else if (T* held = std::get_if<T>(&it->second.value)) {
    if (Same(*held, value)) return;
    *held = value;
  } else {
    it->second.value.template emplace<T>(value);
  }
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Write<int32_t>(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::WarnOnce("saved data: non-finite " + std::string(key),
                  "saved data: refused to save a non-finite real for key \"" + std::string(key) +
                      "\"; it keeps its previous value");
    return;
  }
  Write<float>(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Write<std::string>(key, value);
}

bool PrefsStore::Write() {
  bool ok = db_.Begin();
  for (size_t i = 0; ok && i < dirty_.size(); ++i) ok = db_.Put(dirty_[i]->first, dirty_[i]->second.value);
  ok = ok && db_.Commit();
  if (!ok) {
    lastFailure_ = db_.LastError();
    db_.Rollback();
  }
  return ok;
}

bool PrefsStore::Flush() {
  if (dirty_.empty()) return true;
  if (db_.readOnly()) {
    lastFailure_ = "the file is open for reading only";
    return false;  // said once, when it was opened
  }
  if (db_.isOpen()) {
    bool ok = Write();
    // The log may hold most of what the disk has left: fold it in, give its space back, retry.
    if (!ok && db_.LastFailureWasFullDisk() && db_.CheckpointAndTruncateLog()) ok = Write();
    if (!ok) {
      if (!flushWarned_)
        Log::Warn("saved data: cannot write the changes (" + lastFailure_ +
                  "); keeping them in memory and trying again");
      flushWarned_ = true;
      return false;
    }
    ++commits_;
    flushWarned_ = false;
  }
  for (auto* node : dirty_) node->second.dirty = false;
  dirty_.clear();
  return true;
}

void PrefsStore::FlushSoon(double now) {
  if (dirty_.empty() || now < retryAt_) return;
  retryAt_ = Flush() ? -1 : now + kRetrySeconds;
}

size_t PrefsStore::FinishWrites(int lockWaitMs) {
  if (dirty_.empty()) return 0;
  db_.WaitForLock(lockWaitMs);
  Flush();
  db_.WaitForLock(0);
  if (dirty_.empty()) return 0;
  const size_t n = dirty_.size();
  for (auto* node : dirty_) node->second.dirty = false;  // reported once; later writes count anew
  dirty_.clear();
  Log::Warn("saved data: " + std::to_string(n) + (n == 1 ? " change" : " changes") + " could not be written to " +
            file_.string() + " (" + lastFailure_ + ") and " + (n == 1 ? "is" : "are") + " lost");
  return n;
}

PrefsSnapshot PrefsStore::Snapshot() const {
  PrefsSnapshot out;
  for (const auto& [key, entry] : values_) out.emplace(key, entry.value);
  return out;
}
