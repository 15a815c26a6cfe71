/*
 * Layers value noise into an RGB byte image on the CPU, then uploads it as a repeating, mipmapped
 * GL texture. BuildNoise touches no GL state and depends only on its arguments, so
 * MakeNoiseTexture, with its fixed size and seed, yields the same picture each run. The new
 * texture stays bound to the active unit on return.
 */
#include "platform/render/NoiseTexture.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/ValueNoise.h"

std::vector<uint8_t> BuildNoise(int size, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        // Four octaves from 4 cells across.
        float sum = 0, amp = 0.5f, norm = 0;
        int cells = 4;
        for (int o = 0; o < 4; ++o, cells *= 2, amp *= 0.5f) {
          const float s = static_cast<float>(cells) / static_cast<float>(size);
          // Channels start 7 seeds apart and use four each (offsets 0–3, 7–10, 14–17), so no two
          // layers share a seed.
          sum += amp * value_noise::Value(static_cast<float>(x) * s, static_cast<float>(y) * s,
                                          seed + static_cast<uint32_t>(ch * 7 + o), cells);
          norm += amp;
        }
        // The four weights add up to 0.9375; dividing by that undoes the loss before scaling to a
        // byte.
        px[(static_cast<size_t>(y) * size + x) * 3 + ch] = static_cast<uint8_t>(std::lround(sum / norm * 255));
      }
  return px;
}

unsigned MakeNoiseTexture() {
  constexpr int kSize = 256;
  const std::vector<uint8_t> px = BuildNoise(kSize, 1234);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // One level at a time: the noise is soft enough that the step between levels does not
  // show, and a software rasteriser reads half the texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}
