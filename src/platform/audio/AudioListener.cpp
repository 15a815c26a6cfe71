#include "platform/audio/AudioListener.h"

#include "platform/core/MathTypes.h"

void AudioListener::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
