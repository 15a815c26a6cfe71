#pragma once
// Voices without a device: each keeps its place in the clip and moves on by the elapsed time
// times its pitch, so playing state is exact and repeatable on the headless clock.
#include <vector>

#include "platform/audio/AudioBackend.h"

class SimulatedAudio final : public AudioBackend {
 public:
  explicit SimulatedAudio(int voices);
  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p) override;
  void Apply(int voice, const VoiceParams& p) override;
  void SetPaused(int voice, bool paused) override;
  void Stop(int voice) override;
  void SetListenerGain(float gain) override { listenerGain_ = gain; }
  void Advance(double seconds) override;
  bool Ended(int voice) const override;
  double Position(int voice) const override;
  float listenerGain() const { return listenerGain_; }

 private:
  struct Slot {
    double length = 0;
    double position = 0;
    VoiceParams params;
    bool active = false;
    bool paused = false;
    bool ended = false;
  };
  std::vector<Slot> slots_;
  float listenerGain_ = 1;
};
