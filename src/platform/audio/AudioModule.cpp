#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

void RegisterAudio(World& world) {
  TypeRegistry& types = world.types();
  types.Add<AudioSource>();
  // Scene fields name sounds; the clip library resolves them.
  AssetLibrary<AudioClip>::find = &AudioClip::Find;
  AssetLibrary<AudioClip>::kind = "sound";
}
