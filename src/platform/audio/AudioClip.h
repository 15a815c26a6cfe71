#pragma once
// A sound held as 16-bit PCM in memory. Scene data names clips; the name is looked up among
// the built-in generated sounds first, then as assets/sounds/<name>.wav or .ogg.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
  // A clip whose samples are made on their first use, once: its length is known at once, so a
  // run that never plays it (headless, simulated sound) never pays for making it.
  AudioClip(std::string name, int channels, int frequency, int64_t frames,
            std::function<std::vector<int16_t>()> render);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<int16_t>& samples() const;  // interleaved
  int64_t sampleFrames() const { return frames_; }
  double length() const { return static_cast<double>(sampleFrames()) / frequency_; }

  // The clip by name, loaded or generated on first use and kept; nullptr when there is none
  // (a file that exists but cannot be decoded also logs why).
  static std::shared_ptr<AudioClip> Find(const std::string& name);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int64_t frames_;
  mutable std::once_flag made_;
  mutable std::function<std::vector<int16_t>()> render_;  // empty once the samples are made
  mutable std::vector<int16_t> samples_;
};
