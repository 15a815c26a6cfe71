/*
 * Checks ResolveDataDir against rows of a given directory, XDG_DATA_HOME and HOME. Each row runs
 * under two Env objects, which restore both variables before the next row.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/DataDir.h"

namespace {
// Sets or clears an environment variable for the scope, then puts it back.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // Copied at once, since setenv may invalidate the pointer getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, GivenDirThenXdgDataHomeThenHome) {
  struct Case {
    const char* given;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A relative given directory is taken as it stands, but a relative XDG_DATA_HOME is passed over
  // for HOME, just like an empty or unset one.
  const Case cases[] = {
      {"/tmp/mine", "/xdg", "/home/p", "/tmp/mine"},
      {"relative/dir", "/xdg", "/home/p", "relative/dir"},
      {"", "/xdg", "/home/p", "/xdg/rotorhawk"},
      {"", "", "/home/p", "/home/p/.local/share/rotorhawk"},
      {"", nullptr, "/home/p", "/home/p/.local/share/rotorhawk"},
      {"", "not/absolute", "/home/p", "/home/p/.local/share/rotorhawk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.given) + " | " + (c.xdg ? c.xdg : "(unset)"));
    Env xdg("XDG_DATA_HOME", c.xdg);
    Env home("HOME", c.home);
    EXPECT_EQ(ResolveDataDir(c.given).string(), c.expected);
  }
}
}  // namespace
