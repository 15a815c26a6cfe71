#pragma once
// A sound emitter on an object: its own clip (Play, Pause, UnPause, Stop, isPlaying) and any
// number of overlapping one-shots (PlayOneShot). Volume, pitch and loop may change while it
// plays; the change is heard from the end of the frame.
//
// isPlaying is about the source's own clip only: one-shots never stop it, and never count as
// it playing. Pause and UnPause act on everything the source is playing; Play restarts the
// own clip from its beginning (also from a pause); Stop ends everything. A source switched
// off (object or component) stops; with playOnAwake it starts its clip each time it is
// switched on.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

class AudioSource : public Behaviour {
  COMPONENT(AudioSource)

 public:
  AssetRef<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate 0..3 (0 holds the sound)
  bool loop = false;
  bool playOnAwake = true;

  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  // Seconds into the own clip; 0 when it is not playing.
  double time() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) {
    PlayOneShot(oneShot.asset, volumeScale);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  int voice_ = -1;  // the own clip's voice, -1 when it is not playing
};
