#pragma once
// Told of every sound that starts, own clip or one-shot (the captions listen here). One
// watcher at a time; none costs nothing.
class AudioClip;

class SoundWatcher {
 public:
  virtual ~SoundWatcher() = default;
  virtual void Heard(const AudioClip& clip) = 0;

  static SoundWatcher* current() { return current_; }
  static void Set(SoundWatcher* watcher) { current_ = watcher; }

 private:
  static inline SoundWatcher* current_ = nullptr;
};
