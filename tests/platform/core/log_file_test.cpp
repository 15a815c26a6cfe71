// Log levels and the log file of a run: every line kept and written to the file, only
// warnings echoed, and no more than the newest few files left in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
// Reads the bytes as they stand on disk at that moment. A path that cannot be opened gives an
// empty string, so a missing log shows up as a failed comparison.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// stderr sent to a file for the length of a test.
class StderrCapture {
 public:
  // Works on descriptor 2 itself, so text is caught however it is written to stderr. The flush
  // comes first, or text still buffered would land in the file; saved_ keeps the real stderr for
  // Restore.
  explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = dup(2);
    std::FILE* f = std::fopen(file.c_str(), "w");
    dup2(fileno(f), 2);
    // Closes only the descriptor that fopen made; descriptor 2 still refers to the same open file.
    std::fclose(f);
  }
  ~StderrCapture() { Restore(); }
  std::string Text() {
    Restore();
    return Read(file_);
  }

 private:
  // Called by both Text and the destructor. The -1 left in saved_ makes the second call do
  // nothing, so the saved descriptor is closed once.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::filesystem::path file_;
  int saved_ = -1;
};

TEST(LogFileTest, OnlyWarningsReachTheTerminalAndEveryLineTheFile) {
  TempDir dir;
  Log::Clear();
  Log::SetEcho(true);
  // Logged before there is a LogFile, yet expected as the file's first line: opening one also
  // writes the lines already kept.
  Log::Info("before the file");
  std::string terminal;
  std::filesystem::path path;
  {
    StderrCapture err(dir.path() / "stderr");
    LogFile file(dir.path() / "logs");
    ASSERT_TRUE(file.open());
    path = file.path();
    Log::Debug("ok");
    Log::Info("audio: no sound device; playing silently");
    EXPECT_EQ(Read(path), "before the file\nok\naudio: no sound device; playing silently\n")
        << "each line is in the file at once, as a crash would leave it";
    Log::Warn("something is wrong");
    terminal = err.Text();
  }
  EXPECT_EQ(terminal, "warning: something is wrong\n");
  EXPECT_EQ(Read(path), "before the file\nok\naudio: no sound device; playing silently\nwarning: something is wrong\n");
  EXPECT_EQ(Log::Count("ok"), 1) << "debug lines are kept for the dump";
  Log::Clear();
}

TEST(LogFileTest, TheNewestFiveRunsAreKept) {
  TempDir dir;
  const auto logs = dir.path() / "logs";
  std::filesystem::create_directories(logs);
  // Older runs, by the time in their names; and a file that is not a run's log.
  for (const char* old : {"rotorhawk-20200101-000000-1.log", "rotorhawk-20200102-000000-1.log",
                          "rotorhawk-20200103-000000-1.log", "rotorhawk-20200104-000000-1.log",
                          "rotorhawk-20200105-000000-1.log", "rotorhawk-20200106-000000-1.log", "notes.txt"})
    std::ofstream(logs / old) << "x";
  std::set<std::string> left;
  {
    LogFile file(logs);
    ASSERT_TRUE(file.open());
    for (const auto& e : std::filesystem::directory_iterator(logs)) left.insert(e.path().filename().string());
    EXPECT_TRUE(left.count(file.path().filename().string()));
  }
  // Six old runs and the new one make seven. The runs of 1 and 2 January go, those of 3 to 6
  // January stay beside the new one, and the one added here is notes.txt, which does not count as
  // a run.
  EXPECT_EQ(left.size(), static_cast<size_t>(LogFile::kKeptRuns) + 1);
  EXPECT_TRUE(left.count("notes.txt"));
  EXPECT_FALSE(left.count("rotorhawk-20200102-000000-1.log"));
  EXPECT_TRUE(left.count("rotorhawk-20200103-000000-1.log"));
}

TEST(LogFileTest, AFolderThatCannotBeMadeLeavesTheRunWithoutAFile) {
  TempDir dir;
  // A regular file in the middle of the path makes creating the folder fail, even for root.
  std::ofstream(dir.path() / "blocked") << "a file where the folder should be";
  Log::Clear();
  Log::SetEcho(false);
  LogFile file(dir.path() / "blocked" / "logs");
  EXPECT_FALSE(file.open());
  EXPECT_EQ(Log::Count("log file: cannot make"), 1);
  Log::SetEcho(true);
  Log::Clear();
}

TEST(LogFileTest, TheStateFolderFollowsXdg) {
  const char* keep = std::getenv("XDG_STATE_HOME");
  // A copy, because the setenv calls below may invalidate the pointer from getenv.
  const std::string saved = keep ? keep : "";
  setenv("XDG_STATE_HOME", "/var/tmp/state", 1);
  EXPECT_EQ(LogFile::ResolveDir(), std::filesystem::path("/var/tmp/state/rotorhawk"));
  // A relative path is passed over, and the folder falls back to .local/state under HOME.
  setenv("XDG_STATE_HOME", "relative/ignored", 1);
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
  EXPECT_EQ(LogFile::ResolveDir(), std::filesystem::path(std::getenv("HOME")) / ".local" / "state" / "rotorhawk");
  // Tests the pointer and not the copy, since an unset variable and an empty one both leave saved
  // empty.
  if (keep) setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
}
}  // namespace
