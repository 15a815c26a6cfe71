#pragma once
// Saved-data tests: a fresh data dir per test, the log kept quiet, and direct SQL on the file
// to set up what another program (or a crash) could have left there.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string t = (fs::temp_directory_path() / "rotorhawk-test-XXXXXX").string();
    if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
    path_ = t;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs SQL on a database file outside the store; fails the test on an SQL error.
inline void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }

  fs::path file() const { return dir.path() / "saved.db"; }
  // The store as the next run of the game finds it.
  std::unique_ptr<PrefsStore> Open() const {
    auto s = std::make_unique<PrefsStore>();
    s->Open(dir.path());
    return s;
  }

  TempDir dir;
};
