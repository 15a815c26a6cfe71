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

  // The part of the picture that is not clear, and a texel round it for the filtered edge, in
  // shares of its width and height (y from the top): only that much is drawn. Empty
  // (x1 <= x0) for a picture with nothing in it.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  };
  const Box& content() const { return content_; }

  // The sprite by name, painted on first use; nullptr for a name no painter knows.
  static std::shared_ptr<Sprite> Find(const std::string& name);

  // Where the renderer's atlas holds it, in texture coordinates; set by the atlas.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int atlasGeneration = -1;

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> rgba_;
  Box content_;
};
