/*
 * Holds a painted picture together with the box of its visible texels, and keeps a table of
 * pictures by name so that callers asking for the same name share one Sprite.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <map>

#include "platform/core/Reflection.h"
#include "platform/render/SpriteArt.h"

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3;
      if (at >= rgba_.size() || rgba_[at] == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (x1 < 0) {
    content_ = {0, 0, 0, 0};
    return;
  }
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // The last visible texel x1 ends at x1 + 1, so x1 + 2 adds the margin: visible texels 4 to 59 of
  // 64 give 3/64 to 61/64.
  content_ = {static_cast<float>(std::max(x0 - 1, 0)) / w, static_cast<float>(std::max(y0 - 1, 0)) / h,
              static_cast<float>(std::min(x1 + 2, width_)) / w, static_cast<float>(std::min(y1 + 2, height_)) / h};
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Sprite>> painted;
  if (auto it = painted.find(name); it != painted.end()) return it->second;
  SpriteImage img = PaintSprite(name);
  // An unknown name is not stored, so it is looked up again at the next call.
  if (img.width <= 0) return nullptr;
  auto s = std::make_shared<Sprite>(name, img.width, img.height, std::move(img.rgba));
  painted.emplace(name, s);
  return s;
}
