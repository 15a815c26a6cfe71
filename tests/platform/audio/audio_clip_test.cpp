/*
 * Checks how sound clips are made: WAV bytes decoded from memory, unreadable files refused, and
 * the built-in and level sounds found by name. The WAV input is built from the inside out: Put16
 * and Put32 write the numbers, Fmt and Chunk frame them, and Riff wraps the result, so each test
 * can spoil one detail. A refused file gives no clip and leaves its reason in the error string.
 * The named sounds are checked for loudness and length, and the loops for a smooth join.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/LevelSounds.h"
#include "platform/audio/ProceduralSounds.h"
#include "platform/core/Reflection.h"

namespace {

// WAV numbers are stored low byte first: 44100, which is 0xAC44, becomes 44 AC 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}
// The id must be four characters long, which is why "fmt " ends in a space. The size counts the
// body alone, without the pad byte that keeps chunks on even offsets: "abc" records 3 but takes 8
// + 3 + 1 = 12 bytes.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  Put32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (body.size() & 1) s += '\0';
  return s;
}
// The bytes per second and bytes per frame are derived from the other values: 44100 Hz stereo at
// 16 bits gives 176400 and 4.
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string b;
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<uint16_t>(channels * bits / 8));
  Put16(b, bits);
  return Chunk("fmt ", b);
}
// The RIFF size covers "WAVE" and the chunks but not the eight bytes before it, hence the 4.
std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

TEST(AudioClip, WavFilesDecodeToSixteenBitFrames) {
  std::string pcm16;
  // Six values make three stereo frames and include both ends of the 16-bit range. The cast keeps
  // the bit pattern of the negative ones.
  for (int16_t v : {0, 1000, -1000, 32767, -32768, 5}) Put16(pcm16, static_cast<uint16_t>(v));
  std::string error;
  // An odd-sized chunk before the data must be skipped with its pad byte.
  auto stereo = DecodeWav(Riff(Fmt(1, 2, 44100, 16) + Chunk("LIST", "abc") + Chunk("data", pcm16)),
                          "s", "s.wav", error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->frequency(), 44100);
  EXPECT_EQ(stereo->sampleFrames(), 3);
  EXPECT_EQ(stereo->samples(), (std::vector<int16_t>{0, 1000, -1000, 32767, -32768, 5}));

  // Eight-bit WAV samples are unsigned with silence at 0x80, so they are shifted by 128 and scaled
  // by 256: 0xff gives 127 * 256 and 0x00 gives -128 * 256. The explicit length 3 keeps the zero
  // byte in the string.
  auto mono8 = DecodeWav(Riff(Fmt(1, 1, 8000, 8) + Chunk("data", std::string("\x80\xff\x00", 3))),
                         "m", "m.wav", error);
  ASSERT_TRUE(mono8) << error;
  EXPECT_EQ(mono8->samples(), (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
  EXPECT_DOUBLE_EQ(mono8->length(), 3.0 / 8000);

  // A data chunk that claims more than the file holds keeps the whole frames that are there.
  std::string cut = Riff(Fmt(1, 1, 8000, 16) + Chunk("data", pcm16));
  // The data was 12 bytes, so 9 are left: four whole 16-bit frames and one stray byte, which is
  // dropped.
  cut.resize(cut.size() - 3);
  auto truncated = DecodeWav(cut, "t", "t.wav", error);
  ASSERT_TRUE(truncated) << error;
  EXPECT_EQ(truncated->sampleFrames(), 4);
}

TEST(AudioClip, BadWavFilesAreRefusedWithAReason) {
  const std::string data = Chunk("data", std::string(8, '\0'));
  // The cases cover the header, the sample format, the layout and missing chunks. Format 3 is
  // floating point, so it is refused before its layout matters. The last case keeps 12 of the
  // format chunk's 24 bytes: its header and only 4 of the 16 body bytes.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a RIFF/WAVE file"},
      {"RIFF\x10\0\0\0WAVX", "not a RIFF/WAVE file"},
      {Riff(data), "no fmt chunk"},
      {Riff(Fmt(3, 1, 8000, 32) + data), "only uncompressed PCM"},
      {Riff(Fmt(1, 1, 8000, 24) + data), "unsupported layout"},
      {Riff(Fmt(1, 6, 8000, 16) + data), "unsupported layout"},
      {Riff(Fmt(1, 1, 0, 16) + data), "unsupported layout"},
      {Riff(Fmt(1, 1, 8000, 16)), "no data chunk"},
      {Riff(Fmt(1, 1, 8000, 16).substr(0, 12)), "truncated fmt chunk"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, "x", "x.wav", error)) << reason;
    // The message has to name the file as well as the reason, so a log line is enough to find the
    // bad asset.
    EXPECT_NE(error.find("x.wav: "), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadWavFile("/nonexistent/x.wav", "x", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  EXPECT_FALSE(LoadOggFile("/nonexistent/x.ogg", "x", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(AudioClip, OggDecoderRefusesWhatIsNotOggVorbis) {
  // mkstemp writes the real name over the X's, so the path has to be a writable array.
  char path[] = "/tmp/rotorhawk_oggXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The text starts with the real Ogg page marker, so a check of the first four bytes alone would
  // let it through.
  const std::string junk = "OggS but not really a vorbis stream";
  ASSERT_EQ(write(fd, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
  close(fd);
  std::string error;
  EXPECT_FALSE(LoadOggFile(path, "x", error));
  EXPECT_NE(error.find("not a readable Ogg Vorbis file"), std::string::npos) << error;
  unlink(path);
}

TEST(AudioClip, EveryBuiltInSoundIsRealAndFoundByNameFromSceneData) {
  ASSERT_EQ(BuiltInSoundNames().size(), 10u);
  for (const std::string& name : BuiltInSoundNames()) {
    SCOPED_TRACE(name);
    AssetRef<AudioClip> ref;
    ref.name = name;
    ASSERT_TRUE(ref.Resolve());
    EXPECT_EQ(std::string(ref.Kind()), "sound");
    const AudioClip& clip = *ref.Get();
    EXPECT_GT(clip.length(), 0.01);
    EXPECT_LE(clip.length(), 8.0);
    const int64_t frames = clip.sampleFrames();  // known before the samples are made
    int peak = 0;
    // Widening to int before abs matters for -32768, whose positive value does not fit in 16 bits.
    for (int16_t v : clip.samples()) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_EQ(static_cast<int64_t>(clip.samples().size()), frames);
    // Equal addresses show that the samples are not built again on a second call. The next line
    // compares contents instead, with a newly generated clip.
    EXPECT_EQ(clip.samples().data(), clip.samples().data()) << "made once";
    EXPECT_EQ(GenerateSound(name)->samples(), clip.samples()) << "the same every time";
    EXPECT_EQ(AudioClip::Find(name), ref.asset) << "made once and kept";
  }
  // Loops join without a jump: the first sample continues from the last.
  for (const char* loop : {"rotor", "engine", "music"}) {
    const auto& s = AudioClip::Find(loop)->samples();
    // A jump under 6000 is less than a fifth of full scale, small enough for the end of the loop
    // to meet its start.
    EXPECT_LT(std::abs(int(s.front()) - int(s.back())), 6000) << loop;
  }
}

TEST(AudioClip, EveryMissionsMusicAndAmbienceIsARealLoopFoundByName) {
  ASSERT_EQ(LevelSoundNames().size(), 10u);
  for (const std::string& name : LevelSoundNames()) {
    SCOPED_TRACE(name);
    AssetRef<AudioClip> ref;
    ref.name = name;
    ASSERT_TRUE(ref.Resolve());
    const auto& s = ref.Get()->samples();
    EXPECT_GE(ref.Get()->length(), 2.0) << "long enough not to be heard repeating at once";
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(std::abs(int(s.front()) - int(s.back())), 6000) << "the loop joins without a jump";
  }
  // The vectors are compared by content, so two names leading to equal samples would fail.
  EXPECT_NE(AudioClip::Find("music_valley")->samples(), AudioClip::Find("music_base")->samples())
      << "each mission its own";
}

// Paths, parent folders and file extensions are not sound names, so scene data cannot use them to
// reach a file.
TEST(AudioClip, UnknownOrUnsafeNamesFindNothing) {
  for (const char* name : {"", "no_such_sound", "../settings", "sounds/gun", "/etc/passwd", "gun.wav"}) {
    AssetRef<AudioClip> ref;
    ref.name = name;
    EXPECT_FALSE(ref.Resolve()) << name;
  }
}
}  // namespace
