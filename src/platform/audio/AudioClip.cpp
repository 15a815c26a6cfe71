/*
 * Finds sounds by name and holds their PCM samples. Find looks in a process-wide cache, then
 * checks the name, then lets LoadByName try the generators and the sound files. A clip is built
 * either from finished samples or from a render function, which samples() calls on first use.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <unordered_map>

#include "platform/audio/AudioFile.h"
#include "platform/audio/LevelSounds.h"
#include "platform/audio/ProceduralSounds.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace {
// Names come from scene files: letters, digits, '_' and '-' only, so a name can never
// reach outside assets/sounds.
bool SafeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<AudioClip> LoadByName(const std::string& name) {
  // Generated sounds come first, so a file with the same name as one of them is not reached.
  if (auto clip = GenerateSound(name)) return clip;
  if (auto clip = GenerateLevelSound(name)) return clip;
  const std::filesystem::path dir = std::filesystem::path(AssetDirectory::Get()) / "sounds";
  std::string error;
  for (const char* ext : {".wav", ".ogg"}) {
    const std::filesystem::path file = dir / (name + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // The second character of the extension selects the decoder: 'w' for .wav, otherwise Ogg.
    auto clip = ext[1] == 'w' ? LoadWavFile(file.string(), name, error)
                              : LoadOggFile(file.string(), name, error);
    if (clip) return clip;
    // A .wav that exists but fails to decode ends the search; the .ogg of the same name is not
    // tried.
    Log::Warn(error);
    return nullptr;
  }
  return nullptr;  // an unknown name: whoever asked reports it, with its own context
}

// Loaded clips are kept for the whole run: scenes reload often and sounds are small.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}
}  // namespace

// The channel count is forced to 1 or 2 and the rate to at least 1, because both are used as
// divisors here and in length().
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 1),
      samples_(std::move(samples)) {
  // Five samples in stereo are cut to four, which makes two frames.
  samples_.resize(samples_.size() - samples_.size() % channels_);  // whole frames only
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int64_t frames,
                     std::function<std::vector<int16_t>()> render)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 1),
      frames_(frames > 0 ? frames : 0),
      render_(std::move(render)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  // call_once lets several threads ask for the samples while one renders and the others wait. A
  // clip built from finished samples has no render_ and leaves at once.
  std::call_once(made_, [this] {
    if (!render_) return;
    samples_ = render_();
    render_ = nullptr;
    // frames_ was announced before rendering, so the result is fitted to it: a short one is padded
    // with zeros, a long one is cut.
    samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
  });
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  if (!SafeName(name)) return nullptr;
  auto clip = LoadByName(name);
  // Only successes are cached; a name that was not found is searched for again on the next call.
  if (clip) cache.emplace(name, clip);
  return clip;
}
