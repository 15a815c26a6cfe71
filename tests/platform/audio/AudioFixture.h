#pragma once
// A runtime with the simulated sound service, and clips of exact lengths.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CoreFixture.h"

class AudioTest : public CoreTest {
 protected:
  AudioTest() { rt.AddSystem(&audio); }
  ~AudioTest() override { rt.RemoveSystem(&audio); }
  void SetUp() override {
    CoreTest::SetUp();
    AudioListener::SetVolume(1);
  }
  void TearDown() override {
    AudioListener::SetVolume(1);
    CoreTest::TearDown();
  }
  // A silent mono clip of `seconds` at 1000 samples a second.
  static std::shared_ptr<AudioClip> Clip(double seconds) {
    return std::make_shared<AudioClip>("test", 1, 1000,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    GameObject* o = GameObject::Create("speaker");
    o->SetActive(false);  // configured before it wakes, as scene data would be
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = playOnAwake;
    s->clip.asset = std::move(clip);
    o->SetActive(true);
    return s;
  }
  AudioSystem audio{false};
};
