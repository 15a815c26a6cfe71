#include "platform/render/SpriteAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/Sprite.h"

namespace {
constexpr int kGap = 2;  // keeps filtering from bleeding between neighbours
// Sprites outlive atlases: each atlas, and each fresh start of one, gets a number no other had.
int NextGeneration() {
  static int last = 0;
  return ++last;
}
}

SpriteAtlas::SpriteAtlas() : generation_(NextGeneration()) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &texture_); }

void SpriteAtlas::Place(Sprite& s) {
  if (s.atlasGeneration == generation_) return;
  const int w = std::min(s.width(), kSize), h = std::min(s.height(), kSize);
  if (shelfX_ + w > kSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + kGap;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) {  // full: start again
    generation_ = NextGeneration();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, s.width());
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba().data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  constexpr float k = 1.0f / kSize;
  // Half a texel in from each edge so the border does not blend with the gap.
  s.u0 = (static_cast<float>(shelfX_) + 0.5f) * k;
  s.v0 = (static_cast<float>(shelfY_) + 0.5f) * k;
  s.u1 = (static_cast<float>(shelfX_ + w) - 0.5f) * k;
  s.v1 = (static_cast<float>(shelfY_ + h) - 0.5f) * k;
  s.atlasGeneration = generation_;
  shelfX_ += w + kGap;
  shelfHeight_ = std::max(shelfHeight_, h);
}
