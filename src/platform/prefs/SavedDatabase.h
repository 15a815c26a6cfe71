#pragma once
// The SQLite file behind the saved-data store: one table of (key, value) rows in WAL mode.
// Only this folder talks to SQLite.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

class SavedDatabase {
 public:
  enum class Status { Ok, Damaged, Unwritable };
  struct Result {
    Status status = Status::Ok;
    std::string reason;  // empty when Ok
  };
  using Rows = std::vector<std::pair<std::string, PrefsValue>>;

  SavedDatabase() = default;
  SavedDatabase(const SavedDatabase&) = delete;
  SavedDatabase& operator=(const SavedDatabase&) = delete;
  ~SavedDatabase();

  enum class Mode { ReadWrite, ReadOnly };
  // Opens the file (creating it when missing or empty) and reads every row. Anything but Ok
  // leaves the database closed and the file untouched. ReadOnly opens an existing file only to
  // read it (a data dir that cannot be written); every write then fails.
  Result Open(const std::filesystem::path& file, Rows& rows, Mode mode = Mode::ReadWrite);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  bool readOnly() const { return readOnly_; }

  // One write transaction. On any failure call Rollback; nothing of it is then kept.
  bool Begin();
  bool Put(std::string_view key, const PrefsValue& value);
  bool Commit();
  void Rollback();
  std::string LastError() const;
  bool LastFailureWasFullDisk() const;
  // Folds the write-ahead log into the file and empties it, giving its space back.
  bool CheckpointAndTruncateLog();
  // How long a write waits for another program's lock; 0 (the default) fails at once.
  void WaitForLock(int milliseconds);

 private:
  Result Setup(Rows& rows, bool readOnly);
  Result Fail(int rc, std::string_view what) const;
  Result Load(Rows& rows);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool readOnly_ = false;
};
