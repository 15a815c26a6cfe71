#pragma once
// Voices on the sound device through OpenAL Soft: one AL source per voice, one AL buffer per
// clip (made on its first play). Playback runs in real time on the device.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

class OpenAlAudio final : public AudioBackend {
 public:
  // nullptr when no device can be opened.
  static std::unique_ptr<OpenAlAudio> Open(int voices);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p) override;
  void Apply(int voice, const VoiceParams& p) override;
  void SetPaused(int voice, bool paused) override;
  void Stop(int voice) override;
  void SetListenerGain(float gain) override;
  void Advance(double seconds) override;
  bool Ended(int voice) const override;
  double Position(int voice) const override;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  OpenAlAudio() = default;
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<unsigned> sources_;
  std::vector<char> playing_;  // started and not yet seen stopped
  std::vector<char> ended_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};
