#include "platform/ui/Utf8.h"

#include <algorithm>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at the start of `s`, or 0 with `bad` set to the length of
// its longest malformed start (at least 1), which is replaced as one character.
size_t SequenceLength(std::string_view s, size_t& bad) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  bad = 1;
  if (b0 < 0x80) return 1;
  size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  for (size_t i = 1; i < n; ++i) {
    if (i >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i]);
    bool ok = i == 1 ? (b >= lo && b <= hi) : IsContinuation(b);
    if (!ok) return 0;
    bad = i + 1;
  }
  return n;
}
}  // namespace

std::string ValidUtf8Prefix(std::string_view in, size_t maxChars) {
  std::string out;
  out.reserve(maxChars ? std::min(in.size(), maxChars * 4) : in.size());
  size_t chars = 0, i = 0;
  while (i < in.size() && (maxChars == 0 || chars < maxChars)) {
    // Runs of ASCII, the common case, are copied whole.
    size_t run = i;
    while (run < in.size() && static_cast<unsigned char>(in[run]) < 0x80 &&
           (maxChars == 0 || chars < maxChars)) {
      ++run;
      ++chars;
    }
    if (run > i) {
      out.append(in.substr(i, run - i));
      i = run;
      continue;
    }
    size_t bad = 1;
    size_t n = SequenceLength(in.substr(i), bad);
    if (n) {
      out.append(in.substr(i, n));
      i += n;
    } else {
      out.append(kReplacement);
      i += bad;
    }
    ++chars;
  }
  return out;
}

char32_t NextCodepoint(std::string_view s, size_t& pos) {
  size_t bad = 1;
  const size_t n = SequenceLength(s.substr(pos), bad);
  if (n == 0) {
    pos += bad;
    return 0xFFFD;
  }
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[pos + i])); };
  char32_t c = n == 1 ? b(0) : n == 2 ? b(0) & 0x1F : n == 3 ? b(0) & 0x0F : b(0) & 0x07;
  for (size_t i = 1; i < n; ++i) c = (c << 6) | (b(i) & 0x3F);
  pos += n;
  return c;
}
