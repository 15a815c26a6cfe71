// Saved data when the disk will not take it: a full disk, another program's lock held for the
// whole run, a data dir that can only be read. Nothing is lost silently.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "PrefsFixture.h"
#include "SmallDiskVfs.h"
#include "app/RunGame.h"

namespace {
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the store's write lock from another connection, as a second copy of the game would.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() { Release(); }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PrefsTest, AFullDiskGivesBackTheLogsSpaceAndTheWriteGoesThrough) {
  {
    auto s = Open();
    s->SetInt("Coin", 1);
    ASSERT_TRUE(s->Flush());
  }  // a store file with its pages, the log folded in at close
  SmallDiskVfs disk(dir.path());
  auto reopened = Open();  // now on the small disk
  // Many writes of one value: the log grows while the file stays small.
  for (int i = 0; i < 60; ++i) {
    reopened->SetString("Name", std::string(900, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(reopened->Flush());
  }
  disk.SetCapacity(disk.Used() + 1000);  // not one more log page fits
  reopened->SetInt("Coin", 800);
  EXPECT_TRUE(reopened->Flush());
  EXPECT_GT(disk.refusedWrites(), 0);  // the first try met the full disk
  EXPECT_EQ(reopened->pending(), 0u);
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
  disk.SetCapacity(1LL << 60);
  EXPECT_EQ(Open()->GetInt("Coin"), 800);
}

TEST_F(PrefsTest, ADiskThatStaysFullKeepsTheChangesTriesEveryFewSecondsAndReportsAtExit) {
  SmallDiskVfs disk(dir.path());
  auto s = Open();
  s->SetInt("Coin", 1);
  ASSERT_TRUE(s->Flush());
  disk.SetCapacity(disk.Used());
  s->SetInt("Coin", 800);
  s->SetString("Name", "Ada");
  s->FlushSoon(10.0);
  EXPECT_EQ(s->pending(), 2u);
  const int tries = disk.refusedWrites();
  EXPECT_GT(tries, 0);
  s->FlushSoon(10.0 + PrefsStore::kRetrySeconds / 2);  // too soon: the disk is left alone
  EXPECT_EQ(disk.refusedWrites(), tries);
  s->FlushSoon(10.0 + PrefsStore::kRetrySeconds);
  EXPECT_GT(disk.refusedWrites(), tries);
  EXPECT_EQ(s->GetInt("Coin"), 800);  // the game goes on with its values
  EXPECT_EQ(Log::Count("cannot write the changes (database or disk is full)"), 1);

  disk.SetCapacity(1LL << 60);  // space again: the next try writes everything
  s->FlushSoon(10.0 + 2 * PrefsStore::kRetrySeconds);
  EXPECT_EQ(s->pending(), 0u);
  EXPECT_EQ(Open()->GetString("Name"), "Ada");

  disk.SetCapacity(disk.Used());
  s->SetInt("Level2", 1);
  s->SetInt("Level3", 1);
  EXPECT_EQ(s->FinishWrites(0), 2u);
  EXPECT_EQ(Log::Count("saved data: 2 changes could not be written to " + file().string() +
                       " (database or disk is full) and are lost"), 1);
  EXPECT_EQ(s->FinishWrites(0), 0u);  // said once
}

TEST_F(PrefsTest, ALockReleasedWhileTheGameExitsIsWaitedFor) {
  auto s = Open();
  s->SetInt("Coin", 1);
  ASSERT_TRUE(s->Flush());
  LockHolder other(file());
  s->SetInt("Coin", 800);
  EXPECT_FALSE(s->Flush());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Release();
  });
  EXPECT_EQ(s->FinishWrites(5000), 0u);
  release.join();
  EXPECT_EQ(Open()->GetInt("Coin"), 800);
}

TEST_F(PrefsTest, ALockHeldForTheWholeRunEndsItWithStatus4AndTheCountOfLostChanges) {
  const fs::path data = dir.path() / "data";
  {
    PrefsStore s;
    s.Open(data);  // the file exists, empty
  }
  LockHolder other(data / "saved.db");
  // The first menu start writes the volume defaults (and more).
  const Outcome r = Rotorhawk(dir.path(), {"--headless", "--data-dir", data.string(), "--scene", "MainMenu", "--seconds", "0.1"});
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find(" changes could not be written to " + (data / "saved.db").string() +
                       " (database is locked) and are lost"), std::string::npos) << r.err;
  other.Release();
  EXPECT_EQ(Rotorhawk(dir.path(), {"--headless", "--data-dir", data.string(), "--scene", "MainMenu", "--seconds", "0.1"}).code, 0);
}

// Runs the game as a user who may only read the data dir (root reads and writes everything,
// so a root test runs it as nobody, from a copy in `scratch`: the build tree may lie in a folder
// nobody can enter).
Outcome AsReader(const fs::path& scratch, std::vector<std::string> args) {
  if (geteuid() != 0) return Rotorhawk(scratch, std::move(args));
  const fs::path copy = scratch / "rotorhawk";
  if (!fs::exists(copy)) fs::copy_file(ROTORHAWK_EXE, copy);
  return RunProgram(copy.string(), scratch, std::move(args), 65534);
}

TEST_F(PrefsTest, AReadOnlyDataDirShowsTheSavedValuesAndLeavesTheFileAsItIs) {
  const fs::path data = dir.path() / "data";
  {
    PrefsStore s;
    s.Open(data);
    s.SetInt("Coin", 800);
    s.SetFloat("volum", 0.5f);
    s.SetFloat("BGM", 0.25f);
    ASSERT_TRUE(s.Flush());
  }
  const std::string before = Bytes(data / "saved.db");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data / "saved.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path scratch = dir.path() / "scratch";
  fs::create_directory(scratch);
  fs::permissions(scratch, fs::perms::all);

  Outcome r = AsReader(scratch, {"--saved", "--data-dir", data.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  \"BGM\": 0.25,\n  \"Coin\": 800,\n  \"volum\": 0.5\n}\n");
  EXPECT_NE(r.err.find("saved data: cannot write " + (data / "saved.db").string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("its values are read, but changes of this run are not saved"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

  r = AsReader(scratch, {"--saved", "--data-dir", data.string(), "--put-int", "Coin=5"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.out.find("\"Coin\": 5"), std::string::npos);  // what this run holds
  EXPECT_EQ(Bytes(data / "saved.db"), before);
  EXPECT_FALSE(fs::exists(data / "saved.db-wal"));
  fs::permissions(data, fs::perms::owner_all);
  fs::permissions(data / "saved.db", fs::perms::owner_read | fs::perms::owner_write);
  PrefsStore again;
  again.Open(data);
  EXPECT_EQ(again.GetInt("Coin"), 800);
}
}  // namespace
