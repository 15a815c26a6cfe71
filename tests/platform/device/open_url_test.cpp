/*
 * Checks how Device vets and opens links, and what it answers about network, sleep and quitting in
 * a headless run. Device and Log keep their state in statics, so the fixture empties the log
 * before a test and puts the headless flag and browser program back after it. Links are judged by
 * OpenURL's return value together with the log lines it leaves. The launching path runs against a
 * small shell script that records the arguments it was given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"

namespace {
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  // Tests below turn headless off and swap the browser program; left that way, a later test in the
  // same process could start a real program.
  void TearDown() override {
    Device::SetHeadless(true);
    Device::SetBrowserProgram("xdg-open");
    Log::SetEcho(true);
  }
};

TEST_F(OpenUrlTest, OnlyHttpAndHttpsLinksAreOpened) {
  const char* refused[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "JavaScript:alert(document.cookie)",
                           "data:text/html,<script>alert(1)</script>",
                           "ftp://example.com/x",
                           "mailto:someone@example.com",
                           "",
                           "https://",
                           "https:///etc/passwd",
                           "http:example.com",
                           "https://example.com/a b",
                           "https://example.com/\nrm",
                           " https://example.com",
                           "-https://example.com"};
  for (const char* url : refused) {
    Log::Clear();
    EXPECT_FALSE(Device::OpenURL(url)) << url;
    EXPECT_EQ(Log::Lines().size(), 1u) << url;
    EXPECT_EQ(Log::Count("refused to open"), 1) << url;
  }
  EXPECT_EQ(Log::Lines()[0].find('\n'), std::string::npos) << "control characters stay out of the log";

  // Headless runs record accepted links in the log instead of starting a browser.
  for (const char* url : {"https://example.com", "HTTP://EXAMPLE.COM/Path?q=1#frag"}) {
    Log::Clear();
    // The second link has an upper-case scheme and is logged exactly as passed, so the scheme is
    // matched without regard to case and the link is not rewritten.
    EXPECT_TRUE(Device::OpenURL(url)) << url;
    EXPECT_EQ(Log::Count(std::string("open URL (headless): ") + url), 1) << url;
  }
}

// A stand-in browser that writes its arguments, one per line after their count, and renames
// the file into place when done.
struct Recorder {
  std::string dir, script, out;
  Recorder() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a string
    // literal.
    char tmpl[] = "/tmp/rotorhawk_urlXXXXXX";
    dir = mkdtemp(tmpl);
    script = dir + "/browser";
    out = dir + "/argv";
    // The unnamed stream is closed at the end of this statement, before the script is run; Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                          << out << ".tmp\"\nmv \"" << out << ".tmp\" \"" << out << "\"\n";
    chmod(script.c_str(), 0700);
  }
  // rmdir removes only an empty directory, so the files go first, including the one a shell would
  // have made from the link. Removing a file that is not there just fails.
  ~Recorder() {
    std::remove(out.c_str());
    std::remove(script.c_str());
    std::remove((dir + "/pwned").c_str());
    rmdir(dir.c_str());
  }
  // Polls because the browser runs in its own process. After 10 seconds it gives up and returns an
  // empty text, so the caller's comparison fails instead of hanging.
  std::string Wait() const {
    const auto start = std::chrono::steady_clock::now();
    while (access(out.c_str(), F_OK) != 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(OpenUrlTest, LinkWithShellMetacharactersReachesTheBrowserVerbatimAsOneArgument) {
  Recorder rec;
  Device::SetHeadless(false);
  Device::SetBrowserProgram(rec.script);
  // ${IFS} stands where a space would be refused by the link check; a shell expanding the link
  // would still run touch and create the file checked below.
  const std::string url = "https://example.com/p?a=1&b=$(touch${IFS}" + rec.dir +
                          "/pwned)&c=`id`;d=|e>f<g'h\"i*j\\k%20l";
  ASSERT_TRUE(Device::OpenURL(url));
  // The leading 1 is the script's argument count: the link was not split at & or ; and nothing was
  // passed beside it.
  EXPECT_EQ(rec.Wait(), "1\n" + url + "\n");
  EXPECT_NE(access((rec.dir + "/pwned").c_str(), F_OK), 0) << "no shell ran the link";
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OpenUrlTest, MissingBrowserIsOneLogLine) {
  Device::SetHeadless(false);
  Device::SetBrowserProgram("/nonexistent/browser");
  EXPECT_FALSE(Device::OpenURL("https://example.com"));
  EXPECT_EQ(Log::Count("cannot open \"https://example.com\": /nonexistent/browser"), 1);
}

TEST(DeviceServices, HeadlessNetworkSleepAndQuit) {
  Device::SetHeadless(true);
  EXPECT_FALSE(Device::IsNetworkReachable()) << "headless runs have no network unless set";
  Device::SetSimulatedReachability(true);
  EXPECT_TRUE(Device::IsNetworkReachable());
  Device::SetSimulatedReachability(false);

  Device::SetSleepTimeout(Device::NeverSleep);
  EXPECT_EQ(Device::sleepTimeout(), Device::NeverSleep);
  // -50 is no named setting and reads back as SystemSetting, while 30 below is kept as given.
  Device::SetSleepTimeout(-50);
  EXPECT_EQ(Device::sleepTimeout(), Device::SystemSetting);
  Device::SetSleepTimeout(30);
  EXPECT_EQ(Device::sleepTimeout(), 30);

  Runtime rt;
  Device::Quit();
  EXPECT_TRUE(rt.quitRequested());
}
}  // namespace
