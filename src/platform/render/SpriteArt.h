#pragma once
// The painters of the game's pictures: small images drawn in code with soft edges. A name
// the painters do not know gives an empty image (width 0).
#include <cstdint>
#include <string>
#include <vector>

struct SpriteImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
};

SpriteImage PaintSprite(const std::string& name);
