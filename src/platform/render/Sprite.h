#pragma once
// A picture that widgets and sprite renderers show, by name. Every picture is painted in code
// the first time it is asked for (icons, avatars, flags, markers) and kept; the renderer
// places it in its sprite atlas when it is first drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }  // rows from the top

  // The sprite by name, painted on first use; nullptr for a name no painter knows.
  static std::shared_ptr<Sprite> Find(const std::string& name);

  // Where the renderer's atlas holds it, in texture coordinates; set by the atlas.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int atlasGeneration = -1;

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> rgba_;
};
