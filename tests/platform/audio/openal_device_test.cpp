// The device backend, on OpenAL Soft's wave-file driver: what it writes is what a speaker
// would have played.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "AudioFixture.h"

namespace {
// OpenAL reads its driver and configuration once, when the library first starts in the
// process, so they stay the same for every run of this test in one process; nothing else in
// the tests opens the device.
struct WaveDriver {
  std::string dir, conf, wav;
  WaveDriver() {
    char tmpl[] = "/tmp/rotorhawk_alXXXXXX";
    dir = mkdtemp(tmpl);
    conf = dir + "/alsoft.conf";
    wav = dir + "/out.wav";
    std::ofstream(conf) << "[general]\nsample-type = int16\nchannels = mono\n[wave]\nfile = " << wav
                        << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
  }
  ~WaveDriver() {
    std::remove(wav.c_str());
    std::remove(conf.c_str());
    rmdir(dir.c_str());
  }
};

TEST(OpenAlDevice, PlaysClipsThroughTheDeviceAndReportsTheirEnd) {
  static WaveDriver driver;
  std::remove(driver.wav.c_str());
  {
    AudioSystem audio(true);  // outlives the runtime that drives it
    Runtime rt;
    rt.AddSystem(&audio);
    ASSERT_TRUE(audio.onDevice());
    GameObject* o = GameObject::Create("speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->clip.asset = AudioClip::Find("warning");
    s->Play();
    s->PlayOneShot(AudioClip::Find("click"));
    auto start = std::chrono::steady_clock::now();
    while (s->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      rt.Frame(0.01);
    }
    EXPECT_FALSE(s->isPlaying()) << "the device reports the clip's end";
    EXPECT_GT(s->clip.Get()->length(), 0.4);
  }  // closing the device finishes the file

  std::ifstream in(driver.wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t data = bytes.find("data");
  ASSERT_NE(data, std::string::npos);
  ASSERT_GT(bytes.size(), data + 8 + 1000);
  int peak = 0;
  for (size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
    const int16_t v = static_cast<int16_t>(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    peak = std::max(peak, std::abs(int(v)));
  }
  EXPECT_GT(peak, 2000) << "the beep reached the output";
}
}  // namespace
