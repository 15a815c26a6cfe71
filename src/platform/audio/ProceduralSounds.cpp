/*
 * Makes clips by name from a table that pairs each name with a generator function. A generator
 * hands Render a length and a wave, a lambda that returns the sample value at t seconds. Lambdas
 * with noise or a filter hold their own copies and change them on each call, so they depend on
 * being called once per sample in time order, as Render does. Fixed seeds make the result
 * repeatable, and sums beyond -1 to 1 are clipped by Render.
 */
#include "platform/audio/ProceduralSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace {
using namespace Synth;

std::shared_ptr<AudioClip> Rotor(const std::string& name) {
  // Twelve blade passes a second: a whole number in the one-second loop.
  Noise noise(11);
  LowPass lp{0.05};
  return Render(name, 1.0, [=](double t) mutable {
    // At t = 0.125 the product is 1.5, so phase is 0.5 / 12, about 0.042 s. The thump takes phase
    // rather than t, so it restarts with each pass and fits four whole cycles of 48 Hz between
    // passes.
    const double phase = std::fmod(t * 12.0, 1.0) / 12.0;  // seconds since the last pass
    const double env = std::exp(-phase * 35.0);
    return 0.9 * env * (3.0 * lp(noise.Next()) + 0.5 * Sine(48.0, phase));
  });
}

// The tones are whole numbers of hertz, so each completes its cycles within the one-second loop.
std::shared_ptr<AudioClip> Engine(const std::string& name) {
  Noise noise(23);
  LowPass lp{0.2};
  return Render(name, 1.0, [=](double t) mutable {
    const double hum = 0.35 * Sine(110, t) + 0.2 * Sine(220, t) + 0.1 * Sine(330, t);
    const double whine = 0.08 * Sine(1210, t) * (0.8 + 0.2 * Sine(3, t));
    return hum + whine + 0.15 * lp(noise.Next());
  });
}

std::shared_ptr<AudioClip> Gun(const std::string& name) {
  Noise noise(37);
  LowPass lp{0.5};
  // The decay is down to about 0.005 at 0.12 s, so the clip can end there without a separate fade.
  return Render(name, 0.12, [=](double t) mutable {
    return std::exp(-t * 45.0) * (0.8 * lp(noise.Next()) + 0.6 * Sine(90, t));
  });
}

std::shared_ptr<AudioClip> Missile(const std::string& name) {
  Noise noise(41);
  LowPass lp{0.05};
  return Render(name, 1.2, [=](double t) mutable {
    lp.a = 0.05 + 0.25 * (t / 1.2);  // the roar brightens as it leaves
    const double attack = std::min(1.0, t / 0.04);
    // Full level until 0.7 s, then a straight fade that reaches zero at 1.2 s.
    const double release = std::min(1.0, (1.2 - t) / 0.5);
    return 2.0 * attack * release * lp(noise.Next());
  });
}

std::shared_ptr<AudioClip> Explosion(const std::string& name) {
  Noise noise(53);
  LowPass body{0.06};
  return Render(name, 1.6, [=](double t) mutable {
    // One noise value per sample feeds both the crack and the body, so the filter also takes in
    // the noise of the first 0.03 s and the rumble is already going when the crack stops.
    const double n = noise.Next();
    const double crack = t < 0.03 ? 0.7 * n : 0.0;
    return crack + std::exp(-t * 2.5) * (3.0 * body(n) + 0.5 * Sine(45, t) * std::exp(-t * 3.0));
  });
}

std::shared_ptr<AudioClip> Pickup(const std::string& name) {
  return Render(name, 0.3, [](double t) {
    // Three notes of 0.1 s: at t = 0.15 note is 1, hz is 880 and local is 0.05. Each pitch has
    // completed whole cycles by the time its note begins, so the sine starts from zero although it
    // runs on t.
    const double note = std::floor(t / 0.1);
    const double hz = note < 1 ? 660.0 : note < 2 ? 880.0 : 1320.0;
    const double local = t - note * 0.1;
    return 0.5 * std::exp(-local * 12.0) * Sine(hz, t);
  });
}

std::shared_ptr<AudioClip> Warning(const std::string& name) {
  // The beep fills the first half and silence the second, so playing the clip in a loop gives a
  // steady on-off alarm.
  return Render(name, 0.5, [](double t) { return t < 0.25 ? 0.35 * Square(880, t) : 0.0; });
}

std::shared_ptr<AudioClip> Checkpoint(const std::string& name) {
  return Render(name, 0.6, [](double t) {
    return std::exp(-t * 5.0) * (0.35 * Sine(1046.5, t) + 0.25 * Sine(1568.0, t));
  });
}

std::shared_ptr<AudioClip> Click(const std::string& name) {
  return Render(name, 0.03, [](double t) { return 0.6 * std::exp(-t * 200.0) * Sine(2000, t); });
}

std::shared_ptr<AudioClip> Music(const std::string& name) {
  // Eight seconds at 120 beats a minute: four bars of A minor, F, C and G. Every note dies
  // within its own beat, so the loop joins without a click.
  struct Chord {
    double bass, a, b, c;
  };
  static constexpr Chord chords[4] = {{110.00, 220.00, 261.63, 329.63},
                                      {87.31, 174.61, 220.00, 261.63},
                                      {130.81, 261.63, 329.63, 392.00},
                                      {98.00, 196.00, 246.94, 293.66}};
  Noise noise(67);
  return Render(name, 8.0, [=](double t) mutable {
    // At t = 3.3 the chord is number 1 (F), beatT is 0.3, eighth is 13 % 4 = 1 and arpT is 0.05,
    // so the arpeggio plays b an octave up, 440 Hz. The hat sounds only in the second half of a
    // beat, here 0.05 s after its start.
    const Chord& ch = chords[static_cast<int>(t / 2.0) % 4];
    const double beatT = std::fmod(t, 0.5);
    const double bass = 0.3 * std::exp(-beatT * 4.0) * (Sine(ch.bass, t) + 0.3 * Sine(2 * ch.bass, t));
    const int eighth = static_cast<int>(t / 0.25) % 4;
    const double arpT = std::fmod(t, 0.25);
    const double notes[4] = {ch.a, ch.b, ch.c, ch.b};
    const double arp = 0.18 * std::exp(-arpT * 10.0) * Triangle(2 * notes[eighth], t);
    const double hat = beatT >= 0.25 ? 0.05 * std::exp(-(beatT - 0.25) * 60.0) * noise.Next() : 0.0;
    return bass + arp + hat;
  });
}

using Generator = std::shared_ptr<AudioClip> (*)(const std::string&);
// Both the lookup and the list of names read this table, so a new sound needs just one entry here.
const std::vector<std::pair<std::string, Generator>>& Generators() {
  static const std::vector<std::pair<std::string, Generator>> g = {
      {"rotor", Rotor},   {"engine", Engine},         {"gun", Gun},
      {"missile", Missile}, {"explosion", Explosion}, {"pickup", Pickup},
      {"warning", Warning}, {"checkpoint", Checkpoint}, {"click", Click},
      {"music", Music}};
  return g;
}
}  // namespace

// Each call builds a new clip; nothing is cached here.
std::shared_ptr<AudioClip> GenerateSound(const std::string& name) {
  for (const auto& [n, gen] : Generators())
    if (n == name) return gen(name);
  return nullptr;
}

const std::vector<std::string>& BuiltInSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [n, gen] : Generators()) v.push_back(n);
    return v;
  }();
  return names;
}
