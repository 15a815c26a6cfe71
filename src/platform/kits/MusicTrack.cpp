/*
 * On enabling, puts its clip on the shared source; a source that already has that clip is left
 * alone, so its music does not restart.
 */
#include "platform/kits/MusicTrack.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

REFLECT(MusicTrack, Behaviour) {
  c.Required("source", &MusicTrack::source);
  c.Required("clip", &MusicTrack::clip);
}

void MusicTrack::OnEnable() {
  AudioSource* s = source.Get();
  if (!s || !clip.asset || s->clip.asset == clip.asset) return;
  // Asked before Stop, which ends the playing state this reads.
  const bool playing = s->isPlaying() || s->playOnAwake;
  s->Stop();
  s->clip = clip;
  if (playing) s->Play();
}
