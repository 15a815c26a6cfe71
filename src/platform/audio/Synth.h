#pragma once
// What the generated sounds are made of: waves, a noise source, a smoothing filter, and a clip
// whose samples are rendered from a wave the first time it is played.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AudioClip;

namespace Synth {
inline constexpr int kRate = 22050;
inline constexpr double kTwoPi = 6.283185307179586;

// Its own noise source, so generating a sound never moves the game's random sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
  double Next() {  // uniform in [-1, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<double>(s_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t s_;
};

// One-pole low-pass: smooths noise into rumble; `a` near 0 is darker.
struct LowPass {
  double a, y = 0;
  double operator()(double x) { return y += a * (x - y); }
};

inline double Sine(double hz, double t) { return std::sin(kTwoPi * hz * t); }
inline double Square(double hz, double t) { return std::fmod(hz * t, 1.0) < 0.5 ? 1.0 : -1.0; }
inline double Triangle(double hz, double t) {
  const double p = std::fmod(hz * t, 1.0);
  return 4.0 * std::fabs(p - 0.5) - 1.0;
}
// Starts at zero, like the sines, so a loop begins without a step.
inline double Saw(double hz, double t) { return 2.0 * std::fmod(hz * t + 0.5, 1.0) - 1.0; }

// A mono clip of `seconds` at kRate. The samples are made when the clip is first played (see
// AudioClip), from the wave's starting state, so they are the same whenever that is.
std::shared_ptr<AudioClip> Render(const std::string& name, double seconds,
                                  const std::function<double(double t)>& wave);
}  // namespace Synth
