/*
 * Tracks playback with arithmetic alone, one slot per voice. Start fills a slot, Advance moves its
 * position by elapsed time times pitch, and Ended and Position read the result. A finished voice
 * keeps its end state until Start or Stop resets the slot.
 */
#include "platform/audio/SimulatedAudio.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

SimulatedAudio::SimulatedAudio(int voices) : slots_(static_cast<size_t>(voices)) {}

void SimulatedAudio::Start(int voice, const std::shared_ptr<const AudioClip>& clip,
                           const VoiceParams& p) {
  Slot& s = slots_[voice];
  // Clears the position, pause and ended flag left by the previous clip.
  s = Slot{};
  s.length = clip->length();
  s.params = p;
  s.active = true;
}

void SimulatedAudio::Apply(int voice, const VoiceParams& p) { slots_[voice].params = p; }
void SimulatedAudio::SetPaused(int voice, bool paused) { slots_[voice].paused = paused; }
void SimulatedAudio::Stop(int voice) { slots_[voice] = Slot{}; }

void SimulatedAudio::Advance(double seconds) {
  // Frame times are float sums: allow for their rounding so that a one-second clip at 1/60 s
  // frames ends after sixty frames, not sixty-one.
  constexpr double kSlack = 1e-7;
  for (Slot& s : slots_) {
    if (!s.active || s.paused || s.ended) continue;
    s.position += seconds * s.params.pitch;
    if (s.params.loop) {
      if (s.length <= 0) {
        // An empty loop stays at zero, since fmod by a zero length would give NaN.
        s.position = 0;
      } else if (s.position >= s.length - kSlack) {
        // Keeps the overshoot: in a one-second loop 1.05 becomes 0.05, so timing does not drift.
        s.position = std::fmod(s.position, s.length);
        // A position within the slack below the end passes through fmod unchanged and is taken as
        // the start of the next round.
        if (s.length - s.position < kSlack) s.position = 0;
      }
    } else if (s.position >= s.length - kSlack) {
      s.position = s.length;
      s.ended = true;
    }
  }
}

bool SimulatedAudio::Ended(int voice) const { return slots_[voice].ended; }
double SimulatedAudio::Position(int voice) const { return slots_[voice].position; }
