/*
 * Reads a whole SQLite write-ahead log into memory and reports when complete writes sit behind a
 * damaged frame. LostLogWrites first proves the header, then walks the frames with one running
 * Checksum until a frame fails; from there on it only counts commit frames. An empty string means
 * nothing to report, which is also the answer for a log that cannot be opened.
 */
#include "platform/prefs/WalCheck.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr size_t kHeader = 32, kFrameHeader = 24;

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// SQLite's log checksum: pairs of 32-bit words, summed crosswise, continuing from `s`.
struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  bool bigEndian = false;
  void Add(const unsigned char* p, size_t n) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      s0 += Word(p + i) + s1;
      s1 += Word(p + i + 4) + s0;
    }
  }
  uint32_t Word(const unsigned char* p) const {
    return bigEndian ? BigEndian(p) : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
  }
};
}  // namespace

std::string LostLogWrites(const std::filesystem::path& logFile) {
  std::ifstream in(logFile, std::ios::binary);
  if (!in) return {};
  const std::vector<unsigned char> log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (log.size() < kHeader) return {};  // no header yet: the log's first write was cut short
  const unsigned char* h = log.data();
  const uint32_t magic = BigEndian(h), pageSize = BigEndian(h + 8);
  Checksum sum;
  // The low bit of the magic number says in which byte order the checksum reads its words; the
  // header and frame fields themselves are big-endian either way.
  sum.bigEndian = (magic & 1) != 0;
  sum.Add(h, 24);
  const bool headerOk = (magic & ~1u) == 0x377f0682 && BigEndian(h + 4) == 3007000 && pageSize >= 512 &&
                        pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 && sum.s0 == BigEndian(h + 24) &&
                        sum.s1 == BigEndian(h + 28);
  if (!headerOk) {
    // A log of just the 32 header bytes holds no frames, so a bad header costs nothing.
    if (log.size() <= kHeader) return {};
    return "its write-ahead log " + logFile.string() +
           " has a damaged header; the changes it held since the file was last brought up to date are lost";
  }
  const size_t frame = kFrameHeader + pageSize;
  bool broken = false;
  int lostCommits = 0;
  // Takes whole frames only: with 4096-byte pages they are 4120 bytes long and start at 32, 4152
  // and so on, and a cut-off tail is ignored.
  for (size_t at = kHeader; at + frame <= log.size(); at += frame) {
    const unsigned char* f = log.data() + at;
    // Another salt: frames of an older round of the log, not part of this one.
    if (BigEndian(f + 8) != BigEndian(h + 16) || BigEndian(f + 12) != BigEndian(h + 20)) break;
    const bool commit = BigEndian(f + 4) != 0;
    // The sum chains through each frame, so behind a bad one nothing can be verified and the salts
    // alone decide. The broken frame itself is not counted, even when it is a commit.
    if (broken) {
      lostCommits += commit;
      continue;
    }
    sum.Add(f, 8);
    sum.Add(f + kFrameHeader, pageSize);
    if (sum.s0 != BigEndian(f + 16) || sum.s1 != BigEndian(f + 20)) broken = true;
  }
  if (lostCommits == 0) return {};
  return "its write-ahead log " + logFile.string() + " is damaged; " + std::to_string(lostCommits) + " complete write" +
         (lostCommits == 1 ? "" : "s") + " behind the damage " + (lostCommits == 1 ? "is" : "are") +
         " lost, the saved data goes back to the last write before it";
}
