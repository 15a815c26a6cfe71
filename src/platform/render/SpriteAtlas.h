#pragma once
// One RGBA texture holding every sprite drawn so far, packed in shelves as sprites are first
// drawn. When it is full it starts again empty; sprites still in use are placed anew.
#include "platform/core/MathTypes.h"

class Sprite;

class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;
  SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  ~SpriteAtlas();

  // Places the sprite if it is not in the atlas yet; its u0..v1 then say where (v0 its top).
  void Place(Sprite& sprite);
  unsigned texture() const { return texture_; }

 private:
  unsigned texture_ = 0;
  int generation_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
