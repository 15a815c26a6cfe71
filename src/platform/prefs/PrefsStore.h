#pragma once
// The saved-data store: typed values by case-sensitive key, read and written in memory, and
// persisted to <data dir>/saved.db by Flush (only the values that changed, in one
// transaction). Without Open, or when the data dir cannot be written and holds no saved data,
// it lives in memory only. A saved.db that can be read but not written (a read-only data dir,
// a full disk at start) is read: its values are there, changes stay in memory and the file is
// left as it is.
//
// Reading a key as another type than it holds gives the empty value of the type read (0, 0.0,
// empty text), as for an absent key. Writing a key of another type replaces value and type.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SavedDatabase.h"

class PrefsStore {
 public:
  PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore();

  // Creates `dir` when missing and loads <dir>/saved.db. A damaged file is moved aside to
  // saved.db.damaged-<UTC time> and the store starts empty; a dir that cannot be written leaves
  // the store in memory. Either case logs one line. Values held before are dropped.
  void Open(const std::filesystem::path& dir);
  bool persistent() const { return db_.isOpen() && !db_.readOnly(); }
  bool readOnly() const { return db_.readOnly(); }
  const std::filesystem::path& file() const { return file_; }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  int32_t GetInt(std::string_view key) const { return Get<int32_t>(key); }
  float GetFloat(std::string_view key) const { return Get<float>(key); }
  // The reference stays valid until the next write of this key.
  const std::string& GetString(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value);
  // Infinities and NaN cannot be saved: such a write is refused with one log line per key.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Writes every changed value in one transaction. True when nothing is left unwritten; on a
  // failed write the changes stay pending (and in memory) for the next flush. A full disk is
  // first given back the space of the write-ahead log, and the write tried once more.
  bool Flush();
  // The frame loop's flush: after a failed write the next try waits kRetrySeconds (of `now`,
  // in seconds), so a full or locked disk is not hammered every frame.
  static constexpr double kRetrySeconds = 3;
  void FlushSoon(double now);
  // The last flush when the program ends: waits up to `lockWaitMs` for another program's lock.
  // Returns how many changes are still unwritten, and says so (how many, and where) in one line.
  size_t FinishWrites(int lockWaitMs);

  PrefsSnapshot Snapshot() const;
  size_t pending() const { return dirty_.size(); }
  uint64_t commits() const { return commits_; }

 private:
  struct Entry {
    PrefsValue value;
    bool dirty = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  const Entry* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  template <typename T>
  T Get(std::string_view key) const {
    const Entry* e = Find(key);
    const T* v = e ? std::get_if<T>(&e->value) : nullptr;
    return v ? *v : T{};
  }
  template <typename T, typename V>
  void Write(std::string_view key, const V& value);
  bool MoveAside(const std::filesystem::path& file, const std::string& reason);
  bool Write();  // one transaction of every pending change

  Map values_;
  std::vector<Map::value_type*> dirty_;  // map nodes never move, so these stay valid
  SavedDatabase db_;
  std::filesystem::path file_;  // empty: in memory only
  uint64_t commits_ = 0;
  bool flushWarned_ = false;  // a failing disk says so once, not every frame
  std::string lastFailure_;   // why the last flush failed
  double retryAt_ = -1;       // FlushSoon waits until then after a failure
};
