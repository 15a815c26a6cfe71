#pragma once
// Size of the screen (window or headless frame) in pixels. The window or the command line
// sets it; cameras and layout read it.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are refused (kept as they were): projection divides by them.
  static bool SetSize(int w, int h) {
    if (w < 1 || h < 1) return false;
    width_ = w;
    height_ = h;
    return true;
  }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
};
