#pragma once
// The game's window with its OpenGL 3.3 core context, made current on the calling thread.
// Without a display it cannot open; SDL_VIDEODRIVER=offscreen draws without one (EGL).
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct DisplaySettings;

struct WindowSettings {
  std::string title = "Rotorhawk";
  int width = 1280;  // in window points; the drawing size may be larger on dense screens
  int height = 720;
  bool hidden = false;
  bool vsync = true;
};

class Window {
 public:
  // nullptr with one line in `error` saying why.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // The size of the picture in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  // The display's refresh rate in Hz; 0 when it does not say.
  int refreshRate() const;
  // Shows the frame drawn (read pixels before this), then waits until the frame before it
  // has been drawn: without a wait a driver that ignores vsync queues frames without end.
  void Present();
  // The window mode and vsync of the player's options (the frame cap is the loop's to keep).
  // A mode the display refuses is reported once and the window stays as it is.
  void Apply(const DisplaySettings& display);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t fullscreenFlags_ = 0;
  int swapInterval_ = 2;  // none set yet
  void* fence_ = nullptr;  // the previous frame's sync object
};
