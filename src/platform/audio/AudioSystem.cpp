/*
 * Shares a fixed set of voices among the audio sources and keeps a backend in step with them. Play
 * claims a voice and starts it; afterwards Run compares the owners' current settings with those
 * last applied and sends only the differences. Release is the one way a voice becomes free, and it
 * keeps the owner's voice_ in agreement with the table. A voice is in use exactly while its owner
 * is set.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/audio/SimulatedAudio.h"
#include "platform/audio/SoundWatcher.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

AudioSystem::AudioSystem(bool useDevice) {
  if (useDevice) {
    backend_ = OpenAlAudio::Open(kVoices);
    onDevice_ = backend_ != nullptr;
    if (!onDevice_) Log::Info("audio: no sound device; playing silently");
  }
  // Reached when no device was wanted and when opening one failed, so backend_ is never null after
  // construction.
  if (!backend_) backend_ = std::make_unique<SimulatedAudio>(kVoices);
  World::Current().Service<AudioSystem>() = this;
}

AudioSystem::~AudioSystem() {
  Shutdown();
  // The entry is cleared only if it still points here, so a system registered later in the same
  // world is left in place.
  if (World* w = World::CurrentOrNull(); w && w->Service<AudioSystem>() == this) w->Service<AudioSystem>() = nullptr;
}

AudioSystem* AudioSystem::Instance() { return World::Current().Service<AudioSystem>(); }

int AudioSystem::voicesInUse() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.owner != nullptr;
  return n;
}

VoiceParams AudioSystem::ParamsOf(const Voice& v) const {
  VoiceParams p;
  // The product is clamped, not the factors: a volume of 0.5 with a scale of 3 gives 1.5 and plays
  // at 1.
  p.gain = Mathf::Clamp01(v.owner->volume * v.volumeScale);
  // Reversed playback is not offered: a negative (or NaN) pitch holds the sound.
  p.pitch = v.owner->pitch > 0.0f ? (v.owner->pitch < 3.0f ? v.owner->pitch : 3.0f) : 0.0f;
  p.loop = !v.oneShot && v.owner->loop;
  return p;
}

// Returns the first unused voice, or else takes the one-shot with the lowest start number. The
// result is -1 only when all voices play their sources' own clips, which are never taken away.
int AudioSystem::FreeVoice() {
  int oldestOneShot = -1;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = voices_[i];
    if (!v.owner) return i;
    if (v.oneShot && (oldestOneShot < 0 || v.started < voices_[oldestOneShot].started))
      oldestOneShot = i;
  }
  // Every voice busy: a new sound matters more than the tail of the oldest one-shot.
  if (oldestOneShot >= 0) Release(oldestOneShot);
  return oldestOneShot;
}

void AudioSystem::Release(int voice) {
  Voice& v = voices_[voice];
  backend_->Stop(voice);
  // Done before the slot is reset, because that erases the owner. A one-shot must not touch
  // voice_, which may refer to the own clip still playing on another voice.
  if (v.owner && !v.oneShot) v.owner->voice_ = -1;
  v = Voice{};
}

int AudioSystem::Play(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip,
                      float volumeScale, bool oneShot) {
  // An own clip that already has a voice restarts on it, so a source never holds two voices for
  // its own clip. A one-shot asks for a voice of its own each time, which lets them overlap.
  int voice = oneShot ? -1 : owner.voice_;
  if (voice < 0) voice = FreeVoice();
  if (voice < 0) {
    Log::WarnOnce("audio-voices", "audio: all " + std::to_string(kVoices) +
                                      " voices are playing their own clips; a sound was skipped");
    return -1;
  }
  if (SoundWatcher* watcher = SoundWatcher::current()) watcher->Heard(*clip);
  Voice& v = voices_[voice];
  v.owner = &owner;
  v.clip = clip;
  v.volumeScale = volumeScale > 0.0f ? volumeScale : 0.0f;
  v.oneShot = oneShot;
  v.paused = false;
  // The rising number gives the age that FreeVoice compares.
  v.started = ++startCount_;
  // ParamsOf reads the owner, the scale and the one-shot flag, so those are set first. Storing the
  // result spares SyncVoices from sending the same values again.
  v.applied = ParamsOf(v);
  backend_->Start(voice, clip, v.applied);
  return voice;
}

void AudioSystem::StopAll(AudioSource& owner) {
  for (int i = 0; i < kVoices; ++i)
    if (voices_[i].owner == &owner) Release(i);
}

void AudioSystem::PauseAll(AudioSource& owner, bool paused) {
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[i];
    // Voices already in the wanted state are skipped, so repeated calls do not reach the backend.
    if (v.owner != &owner || v.paused == paused) continue;
    v.paused = paused;
    backend_->SetPaused(i, paused);
  }
}

// The Sync phase only passes on changed settings. In the other phase playback moves forward, and
// voices whose clip has ended are released, which sets isPlaying to false for their sources.
void AudioSystem::Run(FramePhase phase) {
  if (phase == FramePhase::Sync) return SyncVoices();
  SyncVoices();  // changes made since the last frame ended count for the time that has passed
  // Unscaled time keeps sounds running at normal speed when the game's time scale is changed.
  backend_->Advance(Time::unscaledDeltaTime());
  for (int i = 0; i < kVoices; ++i)
    if (voices_[i].owner && backend_->Ended(i)) Release(i);
}


void AudioSystem::SyncVoices() {
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.owner) continue;
    const VoiceParams p = ParamsOf(v);
    // Compares with the values last sent, not with those of the last frame, so an unchanged voice
    // costs no backend call.
    if (p == v.applied) continue;
    v.applied = p;
    backend_->Apply(i, p);
  }
  const float listener = AudioListener::volume();
  if (listener != listenerApplied_) {
    listenerApplied_ = listener;
    backend_->SetListenerGain(listener);
  }
}

// Releasing each voice also resets voice_ in its owner, so a source that outlives the system holds
// no stale number. A second call finds no owners and does nothing.
void AudioSystem::Shutdown() {
  for (int i = 0; i < kVoices; ++i)
    if (voices_[i].owner) Release(i);
}
