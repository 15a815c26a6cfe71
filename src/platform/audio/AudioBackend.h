#pragma once
// What plays the voices: the sound device (OpenAL) or the simulation used by headless runs.
// Voices are numbered slots 0..voice count-1, owned by the audio system.
#include <memory>

class AudioClip;

struct VoiceParams {
  float gain = 1;   // 0..1, before the listener volume
  float pitch = 1;  // playback rate, 0..3; 0 holds the sound where it is
  bool loop = false;
  bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Plays `clip` on the voice from its beginning, replacing what the voice played.
  virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p) = 0;
  virtual void Apply(int voice, const VoiceParams& p) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetListenerGain(float gain) = 0;
  // Moves playback on by `seconds` (the simulation) or catches up with the device; afterwards
  // Ended tells which voices reached the end of a clip that does not loop.
  virtual void Advance(double seconds) = 0;
  virtual bool Ended(int voice) const = 0;
  virtual double Position(int voice) const = 0;  // seconds into the clip
};
