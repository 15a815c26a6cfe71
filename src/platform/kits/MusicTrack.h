#pragma once
// Gives a shared music source the track of the part of a scene that has just come on (a
// level's own music on the scene's one music source, whose volume others control).
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class AudioSource;

class MusicTrack final : public Behaviour {
  COMPONENT(MusicTrack)
 public:
  Ref<AudioSource> source;
  AssetRef<AudioClip> clip;

  void OnEnable() override;
};
