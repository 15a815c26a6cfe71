// A writer process killed at a random moment loses nothing written before its last completed
// frame, and never leaves half a frame behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "PrefsFixture.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 50;  // forks are slow under the sanitizers
#else
constexpr int kTrials = 200;
#endif

int Trials() {
  // ROTORHAWK_CRASH_TRIALS=5000 for a long run by hand.
  const char* env = std::getenv("ROTORHAWK_CRASH_TRIALS");
  return env && std::atoi(env) > 0 ? std::atoi(env) : kTrials;
}

// The writes of frame n: every type, values that grow and shrink (pages split and merge), and
// a value written unchanged every frame.
void WriteFrame(PrefsStore& s, int32_t n) {
  s.SetInt("frame", n);
  s.SetInt("k" + std::to_string(n % 50), n);
  s.SetFloat("r" + std::to_string(n % 7), static_cast<float>(n) * 0.25f);
  s.SetString("t" + std::to_string(n % 5),
              std::string(static_cast<size_t>(n * 37 % 900), static_cast<char>('a' + n % 26)));
  s.SetString("Name", "unchanged");
}

// Plays frames from where the store stands, reporting each completed one; never returns.
[[noreturn]] void Writer(const fs::path& dir, int reportFd) {
  PrefsStore s;
  s.Open(dir);
  if (!s.persistent()) _exit(2);
  for (int32_t n = s.Has("frame") ? s.GetInt("frame") + 1 : 0;; ++n) {
    WriteFrame(s, n);
    if (!s.Flush()) _exit(3);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST_F(PrefsTest, WriterKilledAtAnyMomentKeepsEveryCompletedFrame) {
  const int trials = Trials();
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  PrefsStore expected;  // in memory: the state after frames 0..stored
  int32_t stored = -1;  // last frame on disk, -1 before the first
  long long reported = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Writer(dir.path(), fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    int32_t last = stored, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      last = n;
      ++reported;
    }
    close(fds[0]);

    Log::Clear();
    auto s = Open();
    ASSERT_TRUE(s->persistent());
    ASSERT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
    const int32_t now = s->Has("frame") ? s->GetInt("frame") : -1;
    // The last reported frame is there; the one after it may have completed unreported.
    ASSERT_GE(now, last);
    ASSERT_LE(now, last + 1);
    while (stored < now) WriteFrame(expected, ++stored);
    ASSERT_EQ(s->Snapshot(), expected.Snapshot());
  }
  std::cout << "[          ] " << trials << " kills, " << reported << " frames reported, "
            << stored + 1 << " frames on disk\n";
}
}  // namespace
