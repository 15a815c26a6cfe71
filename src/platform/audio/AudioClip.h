#pragma once
// A sound held as 16-bit PCM in memory. Scene data names clips; the name is looked up among
// the built-in generated sounds first, then as assets/sounds/<name>.wav or .ogg.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<int16_t>& samples() const { return samples_; }  // interleaved
  int64_t sampleFrames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  double length() const { return static_cast<double>(sampleFrames()) / frequency_; }

  // The clip by name, loaded or generated on first use and kept; nullptr when there is none
  // (a file that exists but cannot be decoded also logs why).
  static std::shared_ptr<AudioClip> Find(const std::string& name);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<int16_t> samples_;
};
