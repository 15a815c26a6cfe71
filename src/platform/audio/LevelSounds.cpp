#include "platform/audio/LevelSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace {
using namespace Synth;

// A mission's music: a bass and an arpeggio over four chords (root frequencies of the chord
// tones), at its own tempo. Every note dies within its step, so the loop joins cleanly.
struct Tune {
  double beat;                             // seconds per beat
  std::array<std::array<double, 4>, 4> chords;  // bass, then three chord tones
  double drive;                            // 0 soft sines .. 1 edgy saws
};

std::shared_ptr<AudioClip> Music(const std::string& name, const Tune& tune) {
  const double bar = tune.beat * 4;
  Noise noise(97);
  return Render(name, bar * 4, [=](double t) mutable {
    const auto& ch = tune.chords[static_cast<size_t>(t / bar) % 4];
    const double beatT = std::fmod(t, tune.beat);
    const double voice = (1 - tune.drive) * Sine(ch[0], t) + tune.drive * 0.6 * Saw(ch[0], t);
    const double bass = 0.3 * std::exp(-beatT * 3.0) * voice;
    const double step = tune.beat / 2;
    const int k = static_cast<int>(t / step) % 4;
    const double stepT = std::fmod(t, step);
    const double note = ch[1 + static_cast<size_t>(k % 3)] * 2;
    const double arp = 0.16 * std::exp(-stepT * 9.0) * Sine(note, t);
    const double hat = tune.drive * 0.06 * std::exp(-stepT * 70.0) * noise.Next();
    return bass + arp + hat;
  });
}

// Ambience: filtered noise with a slow swell, plus the place's own tone. The swell and the
// tone complete whole cycles in the loop.
std::shared_ptr<AudioClip> Ambience(const std::string& name, double smooth, double swellHz, double toneHz,
                                    double tone) {
  Noise noise(31);
  double y = 0;
  return Render(name, 4.0, [=](double t) mutable {
    y += smooth * (noise.Next() - y);
    const double swell = 0.6 + 0.4 * Sine(swellHz, t);
    const double fade = std::min({1.0, t / 0.05, (4.0 - t) / 0.05});
    return fade * (2.5 * y * swell + tone * Sine(toneHz, t));
  });
}

using Maker = std::shared_ptr<AudioClip> (*)(const std::string&);
const std::vector<std::pair<std::string, Maker>>& Makers() {
  static const std::vector<std::pair<std::string, Maker>> m = {
      {"music_valley", [](const std::string& n) {  // D major, unhurried
         return Music(n, {0.6, {{{73.42, 293.66, 369.99, 440.0}, {98.0, 392.0, 493.88, 587.33},
                                 {110.0, 440.0, 554.37, 659.25}, {98.0, 392.0, 493.88, 587.33}}}, 0.1});
       }},
      {"music_islands", [](const std::string& n) {  // G mixolydian, swaying
         return Music(n, {0.5, {{{98.0, 392.0, 493.88, 587.33}, {87.31, 349.23, 440.0, 523.25},
                                 {130.81, 261.63, 329.63, 392.0}, {98.0, 392.0, 493.88, 587.33}}}, 0.25});
       }},
      {"music_pass", [](const std::string& n) {  // E minor, cold and wide
         return Music(n, {0.55, {{{82.41, 329.63, 392.0, 493.88}, {65.41, 261.63, 329.63, 392.0},
                                  {73.42, 293.66, 369.99, 440.0}, {61.74, 246.94, 311.13, 369.99}}}, 0.35});
       }},
      {"music_plant", [](const std::string& n) {  // C minor, driving
         return Music(n, {0.42, {{{65.41, 261.63, 311.13, 392.0}, {51.91, 207.65, 261.63, 311.13},
                                  {58.27, 233.08, 293.66, 349.23}, {49.0, 196.0, 246.94, 293.66}}}, 0.7});
       }},
      {"music_base", [](const std::string& n) {  // A phrygian, fast and hard
         return Music(n, {0.36, {{{55.0, 220.0, 261.63, 329.63}, {58.27, 233.08, 293.66, 349.23},
                                  {55.0, 220.0, 261.63, 329.63}, {49.0, 196.0, 233.08, 293.66}}}, 0.9});
       }},
      {"amb_river", [](const std::string& n) { return Ambience(n, 0.35, 0.5, 0, 0); }},
      {"amb_sea", [](const std::string& n) { return Ambience(n, 0.08, 0.25, 0, 0); }},
      {"amb_wind", [](const std::string& n) { return Ambience(n, 0.03, 0.75, 0, 0); }},
      {"amb_plant", [](const std::string& n) { return Ambience(n, 0.05, 1.0, 50.0, 0.08); }},
      {"amb_base", [](const std::string& n) { return Ambience(n, 0.04, 0.5, 60.0, 0.05); }},
  };
  return m;
}
}  // namespace

std::shared_ptr<AudioClip> GenerateLevelSound(const std::string& name) {
  for (const auto& [n, make] : Makers())
    if (n == name) return make(name);
  return nullptr;
}

const std::vector<std::string>& LevelSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [n, make] : Makers()) v.push_back(n);
    return v;
  }();
  return names;
}
