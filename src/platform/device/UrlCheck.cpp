/*
 * Filters link text before it goes to a browser and makes it printable for a log; the two
 * functions are independent and keep no state.
 */
#include "platform/device/UrlCheck.h"

#include <cstdio>

namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool IsBrowserUrl(std::string_view url) {
  if (url.size() > 4096) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // A host must follow: "https:///x" or "https://" alone name no page.
  return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

std::string PrintableUrl(std::string_view url) {
  std::string out;
  for (unsigned char c : url) {
    // A newline (0x0a) becomes the four characters \x0a, so it can't split a log line.
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
