/*
 * Reads WAV and Ogg Vorbis files into 16-bit clips. Both loaders read the whole file into memory
 * first. DecodeWav walks the RIFF chunks itself, while LoadOggFile hands the bytes to stb_vorbis;
 * each then checks the layout and the length before building an AudioClip. A failure returns null
 * and puts one line in error.
 */
#include "platform/audio/AudioFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY  // the implementation comes from Debian's libstb
#include <stb_vorbis.h>

namespace {
// Longest sound we accept from a file: ten minutes of stereo at 48 kHz.
constexpr int64_t kMaxSamples = 10LL * 60 * 48000 * 2;

// Assembles a little-endian value byte by byte, whatever the alignment or the byte order of the
// host: 44 AC 00 00 in hex gives 44100.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& bytes, const std::string& name,
                                     const std::string& what, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = what + ": not a RIFF/WAVE file";
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  size_t pos = 12;
  // The walk only collects fmt and data, and the checks follow after it, so the two may come in
  // either order and unknown chunks are stepped over. The condition guarantees a full 8-byte chunk
  // header, which also keeps avail from wrapping below zero.
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const size_t len = U32(chunk + 4);
    const size_t body = pos + 8;
    const size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end 16 bytes into the body, at chunk + 24, so a shorter chunk is
      // refused before they are touched.
      if (len < 16 || len > avail) {
        error = what + ": truncated fmt chunk";
        return nullptr;
      }
      const uint16_t format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (format != 1) {
        error = what + ": only uncompressed PCM is supported (format " + std::to_string(format) + ")";
        return nullptr;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmBytes = len < avail ? len : avail;  // a short last chunk keeps what is there
    }
    // A length beyond the end of the data leaves no next chunk to find. Stopping here also keeps
    // pos from running far past the buffer.
    if (len > avail) break;
    // A chunk of 5 bytes takes 6 in the file; without the extra byte the next header would be read
    // one byte early.
    pos = body + len + (len & 1);  // chunks are padded to even sizes
  }
  if (channels == 0) {
    error = what + ": no fmt chunk";
    return nullptr;
  }
  // A rate above the int range turns negative in the cast and is caught by rate < 1. After this
  // check the frame size below cannot be zero.
  if (channels < 1 || channels > 2 || rate < 1 || rate > 384000 || (bits != 8 && bits != 16)) {
    error = what + ": unsupported layout (" + std::to_string(channels) + " channels, " +
            std::to_string(rate) + " Hz, " + std::to_string(bits) +
            " bit); mono or stereo, 8 or 16 bit";
    return nullptr;
  }
  if (!pcm) {
    error = what + ": no data chunk";
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  // Rounds down to whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and
  // drop 2 bytes.
  const size_t frames = pcmBytes / frameBytes;
  // Checked before the allocation. The limit counts samples over both channels, 57,600,000 in all.
  if (static_cast<int64_t>(frames * channels) > kMaxSamples) {
    error = what + ": longer than ten minutes";
    return nullptr;
  }
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512. 16-bit samples are already signed and only need their bytes joined.
    if (bits == 8)
      samples[i] = static_cast<int16_t>((int(pcm[i]) - 128) * 256);
    else
      samples[i] = static_cast<int16_t>(U16(pcm + 2 * i));
  }
  return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, const std::string& name,
                                       std::string& error) {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    error = path + ": cannot be read";
    return nullptr;
  }
  return DecodeWav(bytes, name, path, error);
}

std::shared_ptr<AudioClip> LoadOggFile(const std::string& path, const std::string& name,
                                       std::string& error) {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    error = path + ": cannot be read";
    return nullptr;
  }
  // Comes before the cast to int below, which a larger size could overflow.
  if (bytes.size() > (256u << 20)) {
    error = path + ": larger than 256 MB";
    return nullptr;
  }
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &out);
  // stb_vorbis allocates the output with malloc. This guard frees it on each return path,
  // including the errors; freeing null does nothing.
  struct Free {
    short* p;
    ~Free() { std::free(p); }
  } owner{out};
  if (frames < 0 || !out) {
    error = path + ": not a readable Ogg Vorbis file";
    return nullptr;
  }
  if (channels < 1 || channels > 2 || rate < 1) {
    error = path + ": " + std::to_string(channels) + " channels; mono or stereo only";
    return nullptr;
  }
  if (static_cast<int64_t>(frames) * channels > kMaxSamples) {
    error = path + ": longer than ten minutes";
    return nullptr;
  }
  // The samples are copied into the vector because the decoder's buffer is freed on return.
  std::vector<int16_t> samples(out, out + static_cast<size_t>(frames) * channels);
  return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}
