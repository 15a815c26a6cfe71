#pragma once
// Told of every sound that starts, own clip or one-shot (the captions listen here). One
// watcher at a time; none costs nothing.
#include "platform/core/World.h"

class AudioClip;

class SoundWatcher {
 public:
  virtual ~SoundWatcher() = default;
  virtual void Heard(const AudioClip& clip) = 0;

  static SoundWatcher* current() { return S().current; }
  static void Set(SoundWatcher* watcher) { S().current = watcher; }

 private:
  struct State {
    SoundWatcher* current = nullptr;
  };
  static State& S() { return World::Current().Part<State>(); }
};
