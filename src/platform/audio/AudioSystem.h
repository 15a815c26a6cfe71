#pragma once
// The sound service: a fixed table of voices played by the device (OpenAL) or, in headless
// runs, by the simulation.
//
// Sound follows real time, as the device plays it: the time scale does not slow or stop it
// (the game pauses by silencing the listener, not by the time scale). On the headless clock
// real time advances by the fixed frame time, so runs stay repeatable.
//
// Playing state moves on at the start of each frame, right after the clock, before any game
// code runs: a clip started during a frame begins at that frame's time, a change of pitch or
// a pause counts from the moment it is made, and everything the frame's code reads
// (isPlaying) is the state at the frame's time.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/RuntimeSystem.h"

class AudioClip;
class AudioSource;

class AudioSystem final : public RunsIn<FramePhase::Clock, FramePhase::Sync> {
 public:
  static constexpr int kVoices = 64;

  // useDevice: play on the sound device; without one (or headless) the simulation plays,
  // silently.
  explicit AudioSystem(bool useDevice);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  static AudioSystem* Instance();

  bool onDevice() const { return onDevice_; }
  const AudioBackend& backend() const { return *backend_; }
  int voicesInUse() const;

  // Clock: playback catches up with the frame's time. Sync: volume, pitch, loop and listener
  // changes made during the frame reach the device.
  void Run(FramePhase phase) override;
  void Shutdown() override;

 private:
  friend class AudioSource;
  struct Voice {
    AudioSource* owner = nullptr;  // nullptr: free
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    bool oneShot = false;
    bool paused = false;
    uint64_t started = 0;  // start order, to pick the oldest one-shot when all voices are busy
    VoiceParams applied;
  };
  // The source's own clip (replacing what it played) or a one-shot; -1 when no voice is free.
  int Play(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, float volumeScale,
           bool oneShot);
  void StopAll(AudioSource& owner);
  void PauseAll(AudioSource& owner, bool paused);
  bool Paused(int voice) const { return voices_[voice].paused; }
  double Position(int voice) const { return backend_->Position(voice); }
  int FreeVoice();
  void Release(int voice);
  VoiceParams ParamsOf(const Voice& v) const;
  void SyncVoices();

  std::unique_ptr<AudioBackend> backend_;
  bool onDevice_ = false;
  std::array<Voice, kVoices> voices_{};
  uint64_t startCount_ = 0;
  float listenerApplied_ = -1;
};
