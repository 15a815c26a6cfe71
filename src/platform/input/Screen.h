#pragma once
// Size of the game view in pixels: the window's, or the command line's when headless.

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Ignored unless both sides are positive.
  static void SetResolution(int w, int h) {
    if (w > 0 && h > 0) {
      width_ = w;
      height_ = h;
    }
  }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
};
