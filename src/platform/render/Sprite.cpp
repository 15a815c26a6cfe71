/*
 * Callers asking for the same name share one Sprite, which Find's map keeps until the program
 * ends.
 */
#include "platform/render/Sprite.h"

#include <map>

#include "platform/core/Reflection.h"
#include "platform/render/SpriteArt.h"

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Sprite>> painted;
  if (auto it = painted.find(name); it != painted.end()) return it->second;
  SpriteImage img = PaintSprite(name);
  // An unknown name is not remembered, so asking for it again goes back to PaintSprite.
  if (img.width <= 0) return nullptr;
  auto s = std::make_shared<Sprite>(name, img.width, img.height, std::move(img.rgba));
  painted.emplace(name, s);
  return s;
}
