#pragma once
// A 256 × 256 tiling noise texture made once: four unrelated layered noises in red, green,
// blue and alpha (the last fine grain). Clouds, terrain patches and water ripples sample it.
#include <cstdint>
#include <vector>

std::vector<uint8_t> BuildNoise(int size, uint32_t seed);  // RGBA, size × size
unsigned MakeNoiseTexture();  // needs a current context; the caller deletes it
