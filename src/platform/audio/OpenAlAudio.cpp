/*
 * Plays voices as OpenAL sources, with samples in buffers shared per clip. Open makes the device,
 * context and sources in that order, and the destructor frees sources, buffers, context and
 * device. Start binds a buffer and plays; Advance later polls the device and turns a voice that
 * ran out from playing to ended, which Ended reports. A voice number indexes sources_, playing_
 * and ended_ alike and is not range-checked.
 */
#include "platform/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// ALSA explains every device it could not find; that belongs in the log file, not the terminal.
void AlsaToLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Log::Debug(std::string("audio: ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
             (function ? function : "") + "): " + text);
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(int voices) {
  // The missing device is reported once, by the audio system; the library stays quiet unless
  // the user asks it to speak.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(AlsaToLog);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Sources belong to the current context, so it must be current before alGenSources. No object
  // owns the handles yet, so a failure here has to close them by hand.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlAudio> al(new OpenAlAudio());
  al->device_ = device;
  al->context_ = context;
  al->sources_.assign(static_cast<size_t>(voices), 0);
  alGenSources(voices, al->sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // Emptied so that the destructor does not stop or delete names that were never generated.
    al->sources_.clear();  // the destructor closes the device
    return nullptr;
  }
  for (ALuint s : al->sources_) {
    // Sounds are not placed in the world: every voice plays at the listener.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
  }
  al->playing_.assign(static_cast<size_t>(voices), 0);
  al->ended_.assign(static_cast<size_t>(voices), 0);
  return al;
}

OpenAlAudio::~OpenAlAudio() {
  if (!sources_.empty()) {
    for (ALuint s : sources_) {
      alSourceStop(s);
      // OpenAL will not delete a buffer that is still attached to a source, so each source lets go
      // of its buffer first.
      alSourcei(s, AL_BUFFER, 0);
    }
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(Ctx(context_));
  if (device_) alcCloseDevice(Dev(device_));
}

// Buffers are keyed by the clip's address; the weak pointer tells the same clip from a new one at
// a reused address without keeping it alive. An id of 0 means no buffer has been made yet.
unsigned OpenAlAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  Buffer& b = buffers_[clip.get()];
  if (b.id && b.clip.lock() == clip) return b.id;
  // A clip freed earlier may have left its buffer under the same address; no voice holds it.
  if (b.id) alDeleteBuffers(1, &b.id);
  alGenBuffers(1, &b.id);
  const auto& samples = clip->samples();
  // The size is in bytes: 22050 mono samples make 44100.
  alBufferData(b.id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->frequency());
  b.clip = clip;
  return b.id;
}

void OpenAlAudio::Start(int voice, const std::shared_ptr<const AudioClip>& clip,
                        const VoiceParams& p) {
  const ALuint s = sources_[voice];
  // OpenAL refuses a new buffer on a playing or paused source, so the stop comes first. Apply
  // precedes the play so that the sound begins with its own gain and pitch.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  Apply(voice, p);
  alSourcePlay(s);
  playing_[voice] = 1;
  ended_[voice] = 0;
}

void OpenAlAudio::Apply(int voice, const VoiceParams& p) {
  const ALuint s = sources_[voice];
  alSourcef(s, AL_GAIN, p.gain);
  alSourcef(s, AL_PITCH, p.pitch);
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudio::SetPaused(int voice, bool paused) {
  // A voice that ended or was stopped is left alone, since alSourcePlay would start it again from
  // the beginning.
  if (!playing_[voice]) return;
  if (paused)
    alSourcePause(sources_[voice]);
  else
    alSourcePlay(sources_[voice]);  // resumes a paused source where it stopped
}

void OpenAlAudio::Stop(int voice) {
  alSourceStop(sources_[voice]);
  alSourcei(sources_[voice], AL_BUFFER, 0);
  // Clearing both flags keeps a deliberate stop from being reported as an end.
  playing_[voice] = 0;
  ended_[voice] = 0;
}

void OpenAlAudio::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

// The elapsed time is ignored because the device keeps its own. A paused source is not in
// AL_STOPPED, so a pause does not count as an end.
void OpenAlAudio::Advance(double) {
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (!playing_[i]) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      playing_[i] = 0;
      ended_[i] = 1;
    }
  }
}

bool OpenAlAudio::Ended(int voice) const { return ended_[voice] != 0; }

double OpenAlAudio::Position(int voice) const {
  ALfloat seconds = 0;
  alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
  return seconds;
}
