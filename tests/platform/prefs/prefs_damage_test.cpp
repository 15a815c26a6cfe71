/*
 * Puts stores into broken states with raw bytes, direct SQL or a left-over write-ahead log, then
 * opens them with PrefsStore and checks what was kept, moved and logged. The entries of kDamage
 * all go through one test: each harms a fresh directory, and the old file must turn up unchanged
 * under a new name while the store starts empty. Other tests cover states that are not damage,
 * directories that cannot be written, and logs that lose later writes. Log::Lines() is the record
 * of reports, so loops over several cases clear it before each open.
 */
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>

#include "PrefsFixture.h"

namespace {
// A missing file reads as an empty string, which lets callers compare a -wal file that may not
// exist.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces any old content. The temporary stream closes at the end of the statement, so the bytes
// are in the file when the function returns.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A store file as the game leaves it, with enough rows to span several pages.
void GoodStore(const fs::path& dir) {
  // The values alone take 300 * 100 = 30000 bytes, more than seven pages of 4096. The store closes
  // when the function returns, so callers find a finished file.
  PrefsStore s;
  s.Open(dir);
  for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
  ASSERT_TRUE(s.Flush());
}

// Runs SQL in WAL mode and closes without folding the log back into the file, as a crashed
// program would leave it.
void WithLog(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Without this, closing the last connection would copy the log into the database and delete the
  // -wal file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const int rc = sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + sql).c_str(), nullptr, nullptr,
                              nullptr);
  // Closed before the check, because a failing ASSERT returns from the function at once.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
}

// The value column has no declared type, so SQLite stores nulls, blobs and wide numbers as given.
// The columns themselves are accepted by the store, which leaves the value or key as the thing it
// complains about.
const char* kLoose = "CREATE TABLE saved (key TEXT PRIMARY KEY, value) WITHOUT ROWID;";

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> make;
  const char* reason;  // part of the log line
};

// The wording depends on the kind of damage: files of 1 and 11 bytes are reported by their length,
// while the 16-byte text file is reported as not a database.
const DamageCase kDamage[] = {
    {"random bytes",
     [](const fs::path&, const fs::path& f) {
       // The fixed seed gives the same bytes on every run.
       std::mt19937 rng(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       WriteFile(f, bytes);
     },
     "not a database"},
    {"truncated file",
     [](const fs::path& d, const fs::path& f) {
       // The remaining half still starts with a valid header, so the file is recognised as a
       // database whose later pages are gone.
       GoodStore(d);
       ASSERT_FALSE(fs::exists(d / "saved.db-wal"));  // folded in when the store closed
       fs::resize_file(f, fs::file_size(f) / 2);
     },
     "malformed"},
    {"text file", [](const fs::path&, const fs::path& f) { WriteFile(f, "Name=Ada\nCoin=5\n"); },
     "not a database"},
    {"one byte", [](const fs::path&, const fs::path& f) { WriteFile(f, "x"); }, "it is 1 byte long, too short for a database"},
    {"header cut short", [](const fs::path&, const fs::path& f) { WriteFile(f, std::string("SQLite form")); }, "11 bytes long"},
    {"database without our table",
     [](const fs::path&, const fs::path& f) { Sql(f, "CREATE TABLE scores (n INTEGER)"); },
     "without a saved table"},
    {"saved table of another shape",
     [](const fs::path&, const fs::path& f) { Sql(f, "CREATE TABLE saved (a, b)"); },
     "other columns"},
    {"null value",
     [](const fs::path&, const fs::path& f) {
       // Coin is a good row, yet the test expects an empty store: one impossible value sets the
       // whole file aside.
       Sql(f, std::string(kLoose) + "INSERT INTO saved VALUES ('Coin', 5), ('Name', NULL)");
     },
     "key \"Name\" holds a value of type null"},
    {"blob value",
     [](const fs::path&, const fs::path& f) {
       Sql(f, std::string(kLoose) + "INSERT INTO saved VALUES ('PIc', x'0102')");
     },
     "key \"PIc\" holds a value of type blob"},
    {"integer wider than 32 bits",
     [](const fs::path&, const fs::path& f) {
       // 4294967296 is 2^32; cut to 32 bits it would silently become 0.
       Sql(f, std::string(kLoose) + "INSERT INTO saved VALUES ('Coin', 4294967296)");
     },
     "integer wider than 32 bits"},
    {"real beyond float range",
     [](const fs::path&, const fs::path& f) {
       // The largest float is about 3.4e38, so 1e300 has no finite float value.
       Sql(f, std::string(kLoose) + "INSERT INTO saved VALUES ('volum', 1e300)");
     },
     "real outside the 32-bit range"},
    {"blob key",
     [](const fs::path&, const fs::path& f) {
       Sql(f, std::string(kLoose) + "INSERT INTO saved VALUES (x'00ff', 1)");
     },
     "a key of type blob"},
    {"impossible value still in the log",
     [](const fs::path&, const fs::path& f) {
       // The table and the blob exist only in the log here, so the store has to read the log to
       // notice the damage.
       WithLog(f, std::string(kLoose) + "INSERT INTO saved VALUES ('Flag', x'01')");
       ASSERT_TRUE(fs::exists(f.string() + "-wal"));
     },
     "key \"Flag\" holds a value of type blob"},
};

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  // The whole name must match, so a moved -wal file is not counted as a second store. The optional
  // ending, such as .1, tells apart files with the same time stamp.
  const std::regex name(R"(saved\.db\.damaged-\d{8}T\d{6}Z(\.\d+)?)");
  for (const auto& e : fs::directory_iterator(dir))
    if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndTheGameGoesOnFromAbsentValues) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const fs::path f = d.path() / "saved.db";
    c.make(d.path(), f);
    // A failed ASSERT inside make returns only from that function, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    // Read before the store opens, since opening moves both files away from these names.
    const std::string original = ReadFile(f);
    const std::string originalLog = ReadFile(f.string() + "-wal");
    Log::Clear();

    PrefsStore s;
    s.Open(d.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.Snapshot().empty());
    const auto aside = AsideFiles(d.path());
    ASSERT_EQ(aside.size(), 1u);
    // Never deleted or changed: the same bytes, log included, under the new name.
    EXPECT_TRUE(ReadFile(aside[0]) == original);
    // For cases without a log both sides are empty, which also shows that none appeared beside the
    // moved file.
    EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == originalLog);
    ASSERT_EQ(Log::Lines().size(), 1u);
    const std::string& line = Log::Lines()[0];
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + aside[0].string()), std::string::npos) << line;

    // The fresh store works and keeps what is written from now on.
    s.SetInt("Coin", 800);
    ASSERT_TRUE(s.Flush());
    // Opened while s is still open, so the value is found through the flushed data and not through
    // a clean close.
    PrefsStore again;
    again.Open(d.path());
    EXPECT_EQ(again.GetInt("Coin"), 800);
    // Still the one line from the first open: the fresh store is not reported as damaged.
    EXPECT_EQ(Log::Lines().size(), 1u);
  }
}

TEST_F(PrefsTest, ImpossibleValueSetAsideWithItsLogStillOpensAsItWas) {
  WithLog(file(), std::string(kLoose) + "INSERT INTO saved VALUES ('Coin', 5), ('Flag', x'01')");
  // The returned store is dropped and closed at once; only the move made while opening matters.
  Open();
  const auto aside = AsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  sqlite3* db = nullptr;
  // SQLite looks for a log named after the database plus -wal. Had the log not been renamed to
  // match, the table would be missing and the query below could not be prepared.
  ASSERT_EQ(sqlite3_open(aside[0].c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM saved", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 2);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST_F(PrefsTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  WriteFile(file(), "first");
  // The temporary store is closed by the end of this statement, before the next line overwrites
  // the fresh file it left.
  Open();
  WriteFile(file(), "second");
  Open();
  const auto aside = AsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 2u);
  // Sorting puts the older file first: a later time stamp sorts after it, and so does the same
  // stamp with a number added.
  EXPECT_EQ(ReadFile(aside[0]) + ReadFile(aside[1]), "firstsecond");
  EXPECT_EQ(Log::Count("is damaged"), 2);
}

// The unary plus turns each lambda into a plain function pointer, giving the list below a single
// element type.
TEST_F(PrefsTest, FirstStartCutShortIsNotDamage) {
  // An empty file, and a file that got its log header but no table yet.
  for (auto make : {+[](const fs::path& f) { WriteFile(f, ""); },
                    +[](const fs::path& f) { Sql(f, "PRAGMA journal_mode=WAL"); }}) {
    TempDir d;
    make(d.path() / "saved.db");
    Log::Clear();
    PrefsStore s;
    s.Open(d.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_TRUE(AsideFiles(d.path()).empty());
  }
}

TEST_F(PrefsTest, DataDirThatCannotBeWrittenRunsInMemoryWithOneLine) {
  WriteFile(dir.path() / "plain-file", "x");
  fs::create_directory(dir.path() / "dir-as-store");
  // A directory under the store's own file name cannot be opened as a database, although its
  // parent can be written.
  fs::create_directory(dir.path() / "dir-as-store" / "saved.db");
  const std::pair<const char*, fs::path> cases[] = {
      {"inside a plain file", dir.path() / "plain-file" / "rotorhawk"},
      {"a plain file", dir.path() / "plain-file"},
      {"store path is a directory", dir.path() / "dir-as-store"},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    Log::Clear();
    PrefsStore s;
    s.Open(path);
    EXPECT_FALSE(s.persistent());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("cannot write " + path.string()), std::string::npos)
        << Log::Lines()[0];
    s.SetInt("Coin", 5);
    // With nothing to write to, Flush still reports success and adds no line, so callers need no
    // special case for a store in memory.
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.GetInt("Coin"), 5);
    EXPECT_EQ(Log::Lines().size(), 1u);
  }
  // The obstacles must be left as they were, neither replaced nor moved aside.
  EXPECT_EQ(ReadFile(dir.path() / "plain-file"), "x");
  EXPECT_TRUE(fs::is_directory(dir.path() / "dir-as-store" / "saved.db"));
}

TEST_F(PrefsTest, MissingDataDirIsCreated) {
  const fs::path deep = dir.path() / "a" / "b" / "rotorhawk";
  PrefsStore s;
  s.Open(deep);
  EXPECT_TRUE(s.persistent());
  // The file exists as soon as the store is open, before any value is set.
  EXPECT_TRUE(fs::exists(deep / "saved.db"));
  EXPECT_TRUE(Log::Lines().empty());
}
}  // namespace

namespace {
std::string Flipped(const std::string& bytes, size_t at) {
  std::string out = bytes;
  // Flips a single bit and keeps the length, enough to break a log checksum. An offset past the
  // end makes at() throw.
  out.replace(at, 1, 1, static_cast<char>(bytes.at(at) ^ 0x10));
  return out;
}

TEST_F(PrefsTest, CompleteWritesLostBehindADamagedLogAreReportedAndACutShortWriteIsNot) {
  const std::string wal = file().string() + "-wal";
  const std::string writes = std::string(kLoose) +
                             "INSERT INTO saved VALUES ('Coin', 1);"
                             "INSERT INTO saved VALUES ('Level0', 1);"
                             "INSERT INTO saved VALUES ('Level1', 1);"
                             "INSERT INTO saved VALUES ('Level2', 1);";
  WithLog(file(), writes);
  const std::string log = ReadFile(wal);
  // A write-ahead log has a 32-byte header, then frames of a 24-byte header and one 4096-byte
  // page. Six frames make 32 + 6 * 4120 = 24752 bytes.
  const size_t frame = 24 + 4096, frames = (log.size() - 32) / frame;
  ASSERT_GE(frames, 6u);  // the table in two frames, then one frame per insert
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> harm;
    const char* line;  // empty: no line
    // Level2 is the last insert, so it reads 1 only if the whole log was replayed. With frame 3
    // damaged, the inserts in frames 4, 5 and 6 are the 3 complete writes lost.
    int32_t level2;
  } cases[] = {
      // One bit of the third frame (the first insert's page): it and every later write go.
      {"a damaged frame", [&](const std::string& b) { return Flipped(b, 32 + 2 * frame + 24 + 1000); },
       "is damaged; 3 complete writes behind the damage are lost", 0},
      {"a damaged header", [](const std::string& b) { return Flipped(b, 20); }, "has a damaged header", 0},
      // A kill in the middle of the last write: that write never completed, nothing is lost.
      {"a write cut short", [&](const std::string& b) { return b.substr(0, b.size() - frame / 2); }, "", 0},
      {"an intact log", [](const std::string& b) { return b; }, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const fs::path f = d.path() / "saved.db";
    // The intact log stays with the original; each case gets the same database file and its own
    // harmed copy of the log.
    fs::copy_file(file(), f);
    WriteFile(f.string() + "-wal", c.harm(log));
    Log::Clear();
    PrefsStore s;
    s.Open(d.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.GetInt("Level2"), c.level2);
    if (!*c.line) {
      EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
      continue;
    }
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("saved data: " + f.string() + ": its write-ahead log " + f.string() + "-wal"), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find(c.line), std::string::npos) << Log::Lines()[0];
  }
}
}  // namespace
