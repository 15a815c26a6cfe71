#pragma once
// Size of the screen (window or headless frame) in pixels, in the current world. The window
// or the command line sets it; cameras and layout read it.
#include "platform/core/World.h"

class Screen {
 public:
  static int width() { return World::Current().screenWidth; }
  static int height() { return World::Current().screenHeight; }
  // Sizes below one pixel are refused (kept as they were): projection divides by them.
  static bool SetSize(int w, int h) {
    if (w < 1 || h < 1) return false;
    World::Current().screenWidth = w;
    World::Current().screenHeight = h;
    return true;
  }
};
