#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/UrlCheck.h"

extern char** environ;

namespace {
// Starts `program url` with the URL as one argument, no shell in between. The child is
// waited for on a thread of its own so that it never lingers as a zombie.
bool SpawnBrowser(const std::string& program, const std::string& url, std::string& error) {
  std::string arg0 = program, arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    error = program + ": " + std::strerror(rc);
    return false;
  }
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
}  // namespace

bool Device::OpenURL(std::string_view url) {
  if (!IsBrowserUrl(url)) {
    Log::Warn("refused to open \"" + PrintableUrl(url) + "\": only http and https links are opened");
    return false;
  }
  const std::string link(url);
  if (S().headless) {
    Log::Info("open URL (headless): " + link);
    return true;
  }
  std::string error;
  if (!SpawnBrowser(S().browser, link, error)) {
    Log::Warn("cannot open \"" + link + "\": " + error);
    return false;
  }
  return true;
}

bool Device::IsNetworkReachable() {
  if (S().headless) return S().simulatedReachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

void Device::SetSleepTimeout(int seconds) {
  // Values below SystemSetting mean nothing; keep the system's own setting for them.
  S().sleepTimeout = seconds >= SystemSetting ? seconds : SystemSetting;
}

void Device::Quit() {
  if (Runtime* rt = Runtime::Instance()) rt->Quit();
}
