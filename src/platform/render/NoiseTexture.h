#pragma once
// A 256 × 256 tiling noise texture made once: three unrelated layered noises in red, green and
// blue. Clouds, terrain patches and water ripples sample it.
#include <cstdint>
#include <vector>

std::vector<uint8_t> BuildNoise(int size, uint32_t seed);  // RGB, size × size
unsigned MakeNoiseTexture();  // needs a current context; the caller deletes it
