/*
 * Opens an SDL window with an OpenGL 3.3 core context, paces its frames and applies the player's
 * display options. Open builds the object step by step and returns early on failure; the
 * destructor then releases whatever had been made. Present is called once per frame after drawing
 * and leaves a fence behind for the next call to wait on. Apply compares the wanted mode and vsync
 * with the last ones it set, so calling it again with the same options costs nothing.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string& error) {
  // With neither display nor a driver asked for, SDL would try every driver noisily first.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are unset; SDL_VIDEODRIVER=offscreen draws without one)";
    return nullptr;
  }
  // From here on a Window exists for each successful init, so the SDL_QuitSubSystem in the
  // destructor balances exactly this call. The two returns above happen before that and leave
  // nothing to undo.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window);
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawing surface can have more pixels than the size asked for in
  // points, which is why the size getters ask SDL for pixels.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, and a 2.1
  // driver gives 21, reported as "2.1". The context must be current for this, as it is after
  // SDL_GL_CreateContext.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
            " is too old (3.3 needed)";
    return nullptr;
  }
  // Adaptive sync where the driver has it, plain sync otherwise.
  if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

Window::~Window() {
  // The order matters: deleting the fence needs the context, the context goes before its window,
  // and the video subsystem goes last. Each handle is checked because a failed Open can leave it
  // null.
  if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return h;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A negative index means SDL could not tell the display; that and a failed mode query both end
  // as 0, the "unknown" value.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  // One frame may be in flight while the next is built; never more.
  if (fence_) {
    // The flush bit makes sure the fence itself reaches the GPU, since otherwise the wait could be
    // for a command still sitting in a buffer. The timeout is in nanoseconds, so the wait ends
    // after one second at the latest.
    glClientWaitSync(static_cast<GLsync>(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(static_cast<GLsync>(fence_));
  }
  fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::Apply(const DisplaySettings& d) {
  // Borderless is the desktop's own mode, so switching to it and back never changes the display's.
  Uint32 flags = 0;
  if (d.windowMode == WindowMode::Fullscreen) flags = SDL_WINDOW_FULLSCREEN;
  if (d.windowMode == WindowMode::Borderless) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (flags != fullscreenFlags_) {
    // The new flags are remembered only on success, so a refused mode is tried again at the next
    // Apply.
    if (SDL_SetWindowFullscreen(window_, flags) == 0)
      fullscreenFlags_ = flags;
    else
      Log::WarnOnce("window-mode", std::string("window: the display refused the window mode: ") + SDL_GetError());
  }
  const int interval = d.vsync ? 1 : 0;
  // swapInterval_ starts at 2, which equals neither 0 nor 1, so the first Apply sets the interval
  // whatever Open chose. It holds the wish, 1 for vsync, even where the driver took adaptive sync
  // (-1).
  if (interval != swapInterval_) {
    if (d.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!d.vsync) SDL_GL_SetSwapInterval(0);
    swapInterval_ = interval;
  }
}
