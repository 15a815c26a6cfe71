/*
 * Turns a run's start state and frames into bytes and back. Each Encode function has a Decode twin
 * that reads the same fields in the same order and widths, so the two must change together, along
 * with kReplayVersion. ReplayWriter encodes one record at a time into a reused buffer, and Put
 * writes it out while extending a running hash. ParseReplay tests magic, version and checksum
 * before decoding, then walks the records with a Reader whose first fault stops all further
 * reading. ReadReplay loads the bytes and puts the path in front of the message.
 */
#include "platform/data/Replay.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace {
constexpr char kMagic[8] = {'R', 'H', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr uint8_t kFrameTag = 'F';
constexpr uint8_t kEndTag = 'E';
// Rounded up so that a partly filled last byte is kept: 10 keys would take (10 + 7) / 8 = 2 bytes.
constexpr size_t kKeyBytes = (kKeyCount + 7) / 8;
constexpr uint32_t kMaxText = 1u << 24;  // a sane bound on any one string or list
constexpr uint64_t kFramesPerFlush = 30;

// Stored in the file as a tag byte before each saved value, so renumbering these changes the
// format.
enum class SavedKind : uint8_t { Int = 0, Real = 1, Text = 2 };

// FNV-1a, with the product wrapping at 64 bits. Because the previous hash comes in as `h`, hashing
// record by record gives the same result as one call over all the bytes, which is how ParseReplay
// checks it.
uint64_t Fnv(uint64_t h, const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(p[i])) * 1099511628211ull;
  return h;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;

// Callers spell out T, so the width in the file does not depend on the type of the argument.
template <typename T>
void PutRaw(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));  // the formats this game builds for are little-endian
  out.append(b, sizeof(T));
}
// The length goes first, so a text may hold any byte, zeros included; "abc" takes 4 + 3 = 7 bytes.
void PutText(std::string& out, const std::string& s) {
  PutRaw<uint32_t>(out, static_cast<uint32_t>(s.size()));
  out += s;
}

void EncodeStart(std::string& out, const ReplayStart& s) {
  PutRaw<uint64_t>(out, s.seed);
  PutText(out, s.scene);
  PutRaw<uint32_t>(out, static_cast<uint32_t>(s.sets.size()));
  for (const auto& [name, value] : s.sets) PutText(out, name), PutText(out, value);
  PutRaw<uint32_t>(out, static_cast<uint32_t>(s.saved.size()));
  // Each entry is key, tag, value: an integer saved under "hp" takes 4 + 2 + 1 + 4 = 11 bytes.
  for (const auto& [key, value] : s.saved) {
    PutText(out, key);
    if (auto* i = std::get_if<int32_t>(&value)) {
      PutRaw<uint8_t>(out, static_cast<uint8_t>(SavedKind::Int)), PutRaw<int32_t>(out, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      PutRaw<uint8_t>(out, static_cast<uint8_t>(SavedKind::Real)), PutRaw<float>(out, *f);
    } else {
      PutRaw<uint8_t>(out, static_cast<uint8_t>(SavedKind::Text)), PutText(out, std::get<std::string>(value));
    }
  }
  PutRaw<uint32_t>(out, static_cast<uint32_t>(s.scripts.size()));
  for (const ReplayScript& script : s.scripts) PutText(out, script.file), PutText(out, script.text);
  PutText(out, s.settings);
  PutRaw<int32_t>(out, s.screenWidth);
  PutRaw<int32_t>(out, s.screenHeight);
}

void EncodeFrame(std::string& out, const ReplayFrame& f) {
  PutRaw<uint8_t>(out, kFrameTag);
  PutRaw<double>(out, f.realDelta);
  PutRaw<int32_t>(out, f.screenWidth);
  PutRaw<int32_t>(out, f.screenHeight);
  // Eight keys to a byte, lowest bit first: key 10 is bit 2 of byte 1. The second loop condition
  // stops at kKeyCount when the last byte is only partly used.
  for (size_t byte = 0; byte < kKeyBytes; ++byte) {
    uint8_t bits = 0;
    for (size_t b = 0; b < 8 && byte * 8 + b < kKeyCount; ++b)
      if (f.input.keys[byte * 8 + b]) bits |= static_cast<uint8_t>(1u << b);
    PutRaw<uint8_t>(out, bits);
  }
  // The file has room for 8 mouse buttons and 32 pad buttons; a higher index would be cut off by
  // these casts.
  PutRaw<uint8_t>(out, static_cast<uint8_t>(f.input.mouse.to_ulong()));
  PutRaw<uint32_t>(out, static_cast<uint32_t>(f.input.pad.to_ulong()));
  for (float a : f.input.analog) PutRaw<float>(out, a);
  PutRaw<float>(out, f.input.mouseMotion.x);
  PutRaw<float>(out, f.input.mouseMotion.y);
  PutRaw<float>(out, f.input.throttle);
  PutRaw<uint8_t>(out, f.input.secondary ? 1 : 0);
  PutRaw<uint32_t>(out, static_cast<uint32_t>(f.input.pointer.size()));
  for (const PointerChange& c : f.input.pointer) {
    PutRaw<uint8_t>(out, static_cast<uint8_t>(c.phase));
    PutRaw<float>(out, c.position.x);
    PutRaw<float>(out, c.position.y);
  }
  PutText(out, f.input.text);
}

// Reads the bytes in order; the first fault stops it and says what was wrong.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : b_(bytes) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return at_ == b_.size(); }
  // Keeps the first message, so later failures cannot hide the cause. The text doubles as the
  // failed state, so `what` must not be empty.
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }
  // After a fault this returns zero and does not move, so decoders can read straight on and test
  // ok() only where it matters.
  template <typename T>
  T Raw() {
    T v{};
    if (!ok()) return v;
    // The subtraction cannot wrap, because at_ moves only after a check that enough bytes are
    // left.
    if (b_.size() - at_ < sizeof(T)) {
      Fail("it is cut short");
      return v;
    }
    std::memcpy(&v, b_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  // Every counted item takes at least one byte, so a count above the bytes left must be wrong:
  // with 10 left, 11 is refused. This keeps a damaged count from causing a huge allocation or
  // loop.
  uint32_t Count() {
    uint32_t n = Raw<uint32_t>();
    if (ok() && (n > kMaxText || n > b_.size() - at_)) {
      Fail("it is cut short or damaged");
      return 0;
    }
    return n;
  }
  std::string Text() {
    uint32_t n = Count();
    if (!ok()) return {};
    std::string s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  float Finite(const char* what) {
    float v = Raw<float>();
    if (ok() && !std::isfinite(v)) Fail(std::string("it is damaged (") + what + " is not a number)");
    return v;
  }

 private:
  // A reference, so the bytes must outlive the reader.
  const std::string& b_;
  size_t at_ = 0;
  std::string error_;
};

void DecodeStart(Reader& r, ReplayStart& s) {
  s.seed = r.Raw<uint64_t>();
  s.scene = r.Text();
  for (uint32_t i = 0, n = r.Count(); r.ok() && i < n; ++i) {
    // Read in a statement of its own, because C++ does not fix the order in which call arguments
    // are evaluated and the name comes first in the file.
    std::string name = r.Text();
    s.sets.emplace_back(std::move(name), r.Text());
  }
  for (uint32_t i = 0, n = r.Count(); r.ok() && i < n; ++i) {
    std::string key = r.Text();
    switch (static_cast<SavedKind>(r.Raw<uint8_t>())) {
      case SavedKind::Int: s.saved[key] = r.Raw<int32_t>(); break;
      case SavedKind::Real: s.saved[key] = r.Finite("a saved real"); break;
      case SavedKind::Text: s.saved[key] = r.Text(); break;
      default: r.Fail("it is damaged (a saved value of no known type)");
    }
  }
  for (uint32_t i = 0, n = r.Count(); r.ok() && i < n; ++i) {
    std::string file = r.Text();
    s.scripts.push_back({std::move(file), r.Text()});
  }
  s.settings = r.Text();
  s.screenWidth = r.Raw<int32_t>();
  s.screenHeight = r.Raw<int32_t>();
  if (r.ok() && (s.screenWidth < 1 || s.screenHeight < 1 || s.screenWidth > 16384 || s.screenHeight > 16384))
    r.Fail("it is damaged (a screen size out of range)");
  if (r.ok() && s.scene.empty()) r.Fail("it is damaged (no first scene)");
}

void DecodeFrame(Reader& r, ReplayFrame& f) {
  f.realDelta = r.Raw<double>();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (r.ok() && !(f.realDelta >= 0 && f.realDelta < 1e6)) r.Fail("it is damaged (a frame time out of range)");
  f.screenWidth = r.Raw<int32_t>();
  f.screenHeight = r.Raw<int32_t>();
  if (r.ok() && (f.screenWidth < 1 || f.screenHeight < 1 || f.screenWidth > 16384 || f.screenHeight > 16384))
    r.Fail("it is damaged (a screen size out of range)");
  for (size_t byte = 0; byte < kKeyBytes; ++byte) {
    const uint8_t bits = r.Raw<uint8_t>();
    for (size_t b = 0; b < 8 && byte * 8 + b < kKeyCount; ++b) f.input.keys[byte * 8 + b] = (bits >> b) & 1u;
  }
  f.input.mouse = std::bitset<kMouseButtonCount>(r.Raw<uint8_t>());
  f.input.pad = std::bitset<kPadButtonCount>(r.Raw<uint32_t>());
  for (float& a : f.input.analog) a = r.Finite("an axis");
  f.input.mouseMotion.x = r.Finite("a mouse motion");
  f.input.mouseMotion.y = r.Finite("a mouse motion");
  f.input.throttle = r.Finite("a throttle lever");
  f.input.secondary = r.Raw<uint8_t>() != 0;
  for (uint32_t i = 0, n = r.Count(); r.ok() && i < n; ++i) {
    PointerChange c;
    const uint8_t phase = r.Raw<uint8_t>();
    // Up is taken as the highest phase, so an enumerator added after it would be refused until
    // this test changes.
    if (phase > static_cast<uint8_t>(PointerPhase::Up)) r.Fail("it is damaged (a pointer change of no known kind)");
    c.phase = static_cast<PointerPhase>(phase);
    c.position.x = r.Finite("a pointer position");
    c.position.y = r.Finite("a pointer position");
    f.input.pointer.push_back(c);
  }
  f.input.text = r.Text();
}
}  // namespace

// Closes the handle of a writer that was never closed, without adding an end record. Close sets
// file_ to null, so it is not closed twice.
ReplayWriter::~ReplayWriter() {
  if (file_) std::fclose(file_);
}

// Needs an open file. A short write is only noted in failed_, so the run goes on and Close reports
// it.
void ReplayWriter::Put(const std::string& bytes) {
  hash_ = Fnv(hash_, bytes.data(), bytes.size());
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

// True means the file could be opened; a header that fails to write is reported by Close. frames_
// and failed_ are not reset here, so a writer serves one recording.
bool ReplayWriter::Open(const std::string& path, const ReplayStart& start, std::string& error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the replay file \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  hash_ = kFnvStart;
  // kMagic has no terminating zero, so its length must be given.
  buffer_.assign(kMagic, sizeof kMagic);
  PutRaw<uint32_t>(buffer_, kReplayVersion);
  EncodeStart(buffer_, start);
  Put(buffer_);
  return true;
}

void ReplayWriter::Frame(const ReplayFrame& frame) {
  if (!file_) return;
  buffer_.clear();
  EncodeFrame(buffer_, frame);
  Put(buffer_);
  // On disk every half second or so: a run that dies keeps a replay of all but its last moments.
  if (++frames_ % kFramesPerFlush == 0) std::fflush(file_);
}

bool ReplayWriter::Close(std::string& error) {
  if (!file_) return true;
  buffer_.clear();
  PutRaw<uint8_t>(buffer_, kEndTag);
  PutRaw<uint64_t>(buffer_, frames_);
  Put(buffer_);
  buffer_.clear();
  PutRaw<uint64_t>(buffer_, hash_);
  // Written without Put, since the checksum covers what comes before it and not itself.
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  // fclose writes out what is still buffered, so a full disk may show up only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) error = "the replay file \"" + path_ + "\" could not be written in full";
  return !failed_;
}

std::optional<Replay> ParseReplay(const std::string& bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a replay file";
    return std::nullopt;
  }
  uint32_t version = 0;
  std::memcpy(&version, bytes.data() + sizeof kMagic, sizeof version);
  // Tested before the checksum, so a file of another version is named as such and not called
  // damaged.
  if (version != kReplayVersion) {
    error = "it was made by replay version " + std::to_string(version) + "; this game plays version " +
            std::to_string(kReplayVersion);
    return std::nullopt;
  }
  uint64_t sum = 0;
  if (bytes.size() >= sizeof kMagic + 4 + sizeof sum)
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  // The size test must come first: below 8 + 4 + 8 = 20 bytes `sum` was not read, and
  // short-circuiting skips the hash.
  if (bytes.size() < sizeof kMagic + 4 + sizeof sum || sum != Fnv(kFnvStart, bytes.data(), bytes.size() - sizeof sum)) {
    error = "it is cut short or damaged (the checksum does not match)";
    return std::nullopt;
  }
  Reader r(bytes);
  r.Raw<uint64_t>(), r.Raw<uint32_t>();  // magic and version, checked above
  Replay replay;
  DecodeStart(r, replay.start);
  uint64_t frames = 0;
  bool ended = false;
  // Each pass either consumes a tag byte or fails, so the loop ends on any input.
  while (r.ok() && !ended) {
    const uint8_t tag = r.Raw<uint8_t>();
    if (!r.ok()) break;
    if (tag == kFrameTag) {
      DecodeFrame(r, replay.frames.emplace_back());
      ++frames;
    } else if (tag == kEndTag) {
      ended = true;
    } else {
      r.Fail("it is damaged (an unknown record)");
    }
  }
  // Needs no check first: after a fault these reads return zero and leave the first error in
  // place.
  const uint64_t counted = r.Raw<uint64_t>();
  r.Raw<uint64_t>();  // the checksum, checked above
  if (r.ok() && counted != frames) r.Fail("it is damaged (the frame count does not match)");
  if (r.ok() && !r.atEnd()) r.Fail("it is damaged (bytes after the end)");
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplay(const std::string& path, std::string& error) {
  // Binary mode, because newline translation on some platforms would change the bytes and break
  // the checksum.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "replay \"" + path + "\": cannot be read";
    return std::nullopt;
  }
  std::ostringstream all;
  all << in.rdbuf();
  auto replay = ParseReplay(all.str(), error);
  if (!replay) error = "replay \"" + path + "\": " + error;
  return replay;
}
