/*
 * Stores the master volume in the current world, limited to 0..1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/MathTypes.h"

void AudioListener::SetVolume(float v) { S().volume = Mathf::Clamp01(v); }
