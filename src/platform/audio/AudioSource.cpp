/*
 * Connects a scene component to the AudioSystem, which owns the voices and does the playing. Each
 * call looks up the system of the current world and does nothing when there is none. The source
 * remembers only voice_, the slot of its own clip; one-shots are known to the system alone, which
 * finds them by owner.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

REFLECT(AudioSource, Behaviour) {
  c.Field("clip", &AudioSource::clip);
  c.Field("volume", &AudioSource::volume);
  c.Field("pitch", &AudioSource::pitch);
  c.Field("loop", &AudioSource::loop);
  c.Field("playOnAwake", &AudioSource::playOnAwake);
  c.Property("isPlaying", &AudioSource::isPlaying);
  c.Handler("Play", &AudioSource::Play);
  c.Handler("Pause", &AudioSource::Pause);
  c.Handler("UnPause", &AudioSource::UnPause);
  c.Handler("Stop", &AudioSource::Stop);
}

namespace {
// A switched-off source stays silent, as it would on the device; say so once per object.
bool CanPlay(const AudioSource& s) {
  if (s.isActiveAndEnabled()) return true;
  Log::WarnOnce("audio-off:" + std::to_string(s.GetInstanceID()),
                "audio: \"" + (s.gameObject() ? s.gameObject()->name : std::string("?")) +
                    "\" cannot play while switched off");
  return false;
}
}  // namespace

// voice_ is left out and stays -1: the voice belongs to the original, and a copy holding its
// number would replace the original's sound on Play.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop),
      playOnAwake(o.playOnAwake) {}

// The system's voices keep a plain pointer to their owner, so they have to be released before this
// object is gone.
AudioSource::~AudioSource() {
  if (AudioSystem* sys = AudioSystem::Instance()) sys->StopAll(*this);
}

void AudioSource::Play() {
  AudioSystem* sys = AudioSystem::Instance();
  if (!sys || !clip.asset || !CanPlay(*this)) return;
  // When every voice is taken by other sources' own clips this stores -1, which reads as not
  // playing.
  voice_ = sys->Play(*this, clip.asset, 1, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioSystem* sys = AudioSystem::Instance();
  if (!sys || !oneShot || !CanPlay(*this)) return;
  // The voice number is dropped on purpose: keeping it would make isPlaying and time report the
  // one-shot instead of the own clip.
  sys->Play(*this, oneShot, volumeScale, true);
}

void AudioSource::Pause() {
  if (AudioSystem* sys = AudioSystem::Instance()) sys->PauseAll(*this, true);
}
void AudioSource::UnPause() {
  if (AudioSystem* sys = AudioSystem::Instance()) sys->PauseAll(*this, false);
}
void AudioSource::Stop() {
  if (AudioSystem* sys = AudioSystem::Instance()) sys->StopAll(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* sys = AudioSystem::Instance();
  // The tests run from left to right, so voice_ is known to be non-negative before it is used as
  // an index.
  return sys && voice_ >= 0 && sys->voices_[voice_].owner == this && !sys->Paused(voice_);
}

double AudioSource::time() const {
  const AudioSystem* sys = AudioSystem::Instance();
  return sys && voice_ >= 0 ? sys->Position(voice_) : 0.0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip.asset) Play();
}
// Also ends one-shots that are still sounding, since Stop releases each voice this source owns.
void AudioSource::OnDisable() { Stop(); }
