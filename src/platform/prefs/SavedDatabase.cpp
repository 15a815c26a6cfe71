/*
 * Loads typed key/value rows from an SQLite file and writes changes back in transactions. Open
 * drops the previous connection, then Setup checks the file, loads its rows and, unless read-only,
 * switches journalling and prepares the four statements that Begin, Put, Commit and Rollback
 * reuse. A write runs Begin, one Put per change, then Commit, with Rollback after a failure. Fail
 * sorts SQLite error codes into damaged or unwritable, and a failed Open returns no rows and no
 * connection.
 */
#include "platform/prefs/SavedDatabase.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {
// One-off statement, finalised on scope exit.
class Query {
 public:
  // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts, so callers need only check
  // prepared() before stepping.
  Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  ~Query() { sqlite3_finalize(stmt_); }
  int prepared() const { return rc_; }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  std::string Text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // The length comes from SQLite instead of a NUL search, so text with embedded NULs stays
    // whole. It is asked for after the text call, which may convert the value.
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    default: return "null";
  }
}

// Steps a statement that yields no rows we care about; resets it for the next use.
bool Run(sqlite3_stmt* stmt) {
  // The step's code is the one judged; the reset would only repeat an error already seen.
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}
}  // namespace

SavedDatabase::~SavedDatabase() { Close(); }

void SavedDatabase::Close() {
  readOnly_ = false;
  // Statements go before their connection. Finalising null does nothing, so this also works after
  // a Setup that stopped halfway, or when called twice.
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SavedDatabase::Result SavedDatabase::Fail(int rc, std::string_view what) const {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR, so it counts as unwritable, not damaged.
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                       primary == SQLITE_FORMAT;
  std::string reason(what);
  reason += ": ";
  reason += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return {damaged ? Status::Damaged : Status::Unwritable, std::move(reason)};
}

SavedDatabase::Result SavedDatabase::Open(const std::filesystem::path& file, Rows& rows, Mode mode) {
  Close();
  rows.clear();
  const bool readOnly = mode == Mode::ReadOnly;
  std::string name = file.string();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (readOnly) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    // Reading a log-mode file needs its shared-memory file; where none exists and none can be
    // made, a file without a log is read as it stands (nothing can change it meanwhile).
    std::error_code ec;
    const auto logSize = std::filesystem::file_size(name + "-wal", ec);
    const bool noLog = ec || logSize == 0;
    std::string uri = "file:";
    for (char c : name) {
      // These characters have a meaning in a URI and must be escaped: a '?' in a directory name
      // becomes %3F, where a bare one would end the path and start the parameters.
      if (c == '?' || c == '#' || c == '%') {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
        uri += buf;
      } else {
        uri += c;
      }
    }
    if (noLog && !std::filesystem::exists(name + "-shm", ec)) uri += "?immutable=1";
    name = uri;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  Result r;
  // SQLite usually returns a handle even when opening fails; Fail takes the message from it, and
  // the failure path below closes it.
  if (rc != SQLITE_OK) {
    r = Fail(rc, "cannot open it");
  } else {
    sqlite3_extended_result_codes(db_, 1);
    r = Setup(rows, readOnly);
  }
  readOnly_ = readOnly && r.status == Status::Ok;
  if (r.status != Status::Ok) {
    rows.clear();
    // Closing would fold the log into the file: leave both as they are.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
  }
  return r;
}

SavedDatabase::Result SavedDatabase::Setup(Rows& rows, bool readOnly) {
  // Another copy of the game may hold the lock for a moment: wait a little while opening.
  sqlite3_busy_timeout(db_, 250);
  // Everything is read and checked before the first write, so that a damaged file is set
  // aside exactly as it was found.
  {
    Query q(db_, "PRAGMA quick_check");
    if (q.prepared() != SQLITE_OK) return Fail(q.prepared(), "cannot read it");
    const int rc = q.Step();
    if (rc != SQLITE_ROW) return Fail(rc, "cannot read it");
    if (const std::string verdict = q.Text(0); verdict != "ok")
      return {Status::Damaged, "integrity check failed: " + verdict};
  }
  bool empty = false;
  {
    // A sum over no rows is NULL, hence the coalesce. A file with the saved table and one other
    // table gives 2 and 1.
    Query q(db_,
            "SELECT count(*), coalesce(sum(type = 'table' AND name = 'saved'), 0) "
            "FROM sqlite_schema");
    if (q.prepared() != SQLITE_OK) return Fail(q.prepared(), "cannot read its tables");
    const int rc = q.Step();
    if (rc != SQLITE_ROW) return Fail(rc, "cannot read its tables");
    // Empty: a new file, or one whose first start was cut short before the table was made.
    empty = sqlite3_column_int64(q.get(), 0) == 0;
    if (!empty && sqlite3_column_int64(q.get(), 1) == 0)
      return {Status::Damaged, "it is a database without a saved table"};
  }
  if (!empty)
    if (Result r = Load(rows); r.status != Status::Ok) return r;
  // A read-only connection stops here with its four statements still null, so Begin has to refuse
  // it.
  if (readOnly) return {};

  {
    Query q(db_, "PRAGMA journal_mode=WAL");
    if (q.prepared() != SQLITE_OK) return Fail(q.prepared(), "cannot read it");
    const int rc = q.Step();
    if (rc != SQLITE_ROW) return Fail(rc, "cannot switch it to write-ahead logging");
    // A refused switch can still return a row, naming the mode that stays in force, so the text
    // has to be compared as well.
    if (q.Text(0) != "wal") return {Status::Unwritable, "cannot switch it to write-ahead logging"};
  }
  // In WAL mode NORMAL keeps every committed transaction across a crash of the process.
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errcode(db_), "cannot set it up");
  if (empty && sqlite3_exec(db_,
                            "CREATE TABLE saved (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                            "WITHOUT ROWID",
                            nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errcode(db_), "cannot create its table");

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT INTO saved (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
  };
  // SQLite compiles against the current schema, so the upsert can be prepared only once the table
  // exists.
  for (auto [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot prepare its statements");
  }
  // A flush never waits on the main thread: a locked file fails it, and the next frame retries.
  sqlite3_busy_timeout(db_, 0);
  return {};
}

// Stops at the first row that PrefsValue cannot hold. Rows gathered until then stay in the list,
// and Open clears them.
SavedDatabase::Result SavedDatabase::Load(Rows& rows) {
  Query q(db_, "SELECT key, value FROM saved ORDER BY key");
  if (q.prepared() != SQLITE_OK) {
    const int primary = q.prepared() & 0xff;
    // A table named saved without our columns is somebody else's table.
    if (primary == SQLITE_ERROR) return {Status::Damaged, "its saved table has other columns"};
    return Fail(q.prepared(), "cannot read its rows");
  }
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    sqlite3_stmt* s = q.get();
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
      return {Status::Damaged,
              std::string("a key of type ") + TypeName(sqlite3_column_type(s, 0))};
    std::string key = q.Text(0);
    const int type = sqlite3_column_type(s, 1);
    auto impossible = [&](const char* what) {
      return Result{Status::Damaged, "key \"" + key + "\" holds " + what};
    };
    switch (type) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < INT32_MIN || v > INT32_MAX) return impossible("an integer wider than 32 bits");
        rows.emplace_back(std::move(key), PrefsValue(static_cast<int32_t>(v)));
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, 1);
        // A double such as 1e39 is finite but above FLT_MAX, about 3.4e38, so it is refused before
        // the narrowing cast.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
          return impossible("a real outside the 32-bit range");
        rows.emplace_back(std::move(key), PrefsValue(static_cast<float>(v)));
        break;
      }
      case SQLITE_TEXT:
        rows.emplace_back(std::move(key), PrefsValue(q.Text(1)));
        break;
      default:
        return impossible((std::string("a value of type ") + TypeName(type)).c_str());
    }
  }
  if (rc != SQLITE_DONE) return Fail(rc, "cannot read its rows");
  return {};
}

bool SavedDatabase::Begin() { return db_ && !readOnly_ && Run(begin_); }

bool SavedDatabase::Put(std::string_view key, const PrefsValue& value) {
  // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive
  // through the step below. The old binding outlives the reset, but the next Put replaces both
  // before stepping. The size check keeps the cast to int from overflowing.
  auto text = [&](int index, std::string_view t) {
    return t.size() <= static_cast<size_t>(INT_MAX) &&
           sqlite3_bind_text(upsert_, index, t.data(), static_cast<int>(t.size()),
                             SQLITE_STATIC) == SQLITE_OK;
  };
  if (!text(1, key)) return false;
  bool bound = false;
  if (const auto* i = std::get_if<int32_t>(&value))
    bound = sqlite3_bind_int(upsert_, 2, *i) == SQLITE_OK;
  else if (const auto* f = std::get_if<float>(&value))
    bound = sqlite3_bind_double(upsert_, 2, static_cast<double>(*f)) == SQLITE_OK;
  else
    bound = text(2, std::get<std::string>(value));
  // SQLITE_MISUSE only stands in for a failed bind: the statement is not stepped, and the result
  // is false.
  const int rc = bound ? sqlite3_step(upsert_) : SQLITE_MISUSE;
  sqlite3_reset(upsert_);
  return rc == SQLITE_DONE;
}

bool SavedDatabase::Commit() { return Run(commit_); }

void SavedDatabase::Rollback() {
  // Autocommit is off only inside a transaction. After a failed Begin, or an error on which SQLite
  // already rolled back by itself, there is nothing to undo and ROLLBACK would fail.
  if (db_ && !sqlite3_get_autocommit(db_)) Run(rollback_);
}

// The message belongs to the connection's latest call, so PrefsStore::Write reads it before
// calling Rollback.
std::string SavedDatabase::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : "not open";
}

bool SavedDatabase::LastFailureWasFullDisk() const {
  return db_ && (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL;
}

// Copies the log into the database file and cuts the log to zero bytes. It must run outside a
// write transaction, and another connection using the file can make it fail as busy.
bool SavedDatabase::CheckpointAndTruncateLog() {
  return db_ && !readOnly_ &&
         sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

// Zero or less turns waiting off, so a locked file fails at once; the setting lasts until the next
// call.
void SavedDatabase::WaitForLock(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}
