/*
 * Samples a wave function in time order into a 16-bit mono clip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"

std::shared_ptr<AudioClip> Synth::Render(const std::string& name, double seconds,
                                         const std::function<double(double t)>& wave) {
  // Rounded, not cut, so 0.12 s gives 2646 samples even if the product falls just short.
  const int n = static_cast<int>(std::lround(seconds * kRate));
  return std::make_shared<AudioClip>(name, 1, kRate, n, [n, wave]() {
    std::function<double(double t)> w = wave;  // a fresh copy of the generator's state
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i) {
      // Clamped first, because a louder sum would not fit in int16_t.
      const double v = std::clamp(w(static_cast<double>(i) / kRate), -1.0, 1.0);
      samples[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return samples;
  });
}
