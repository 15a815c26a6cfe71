// The player's display options reach the window: window mode and vsync.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/data/PlayerSettings.h"
#include "platform/render/Window.h"

namespace {
TEST(WindowDisplayTest, WindowModeAndVsyncFollowTheOptionsAndGoBack) {
  // SDL reads this when its video starts, so it has to be set before the window is opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowSettings ws;
  ws.width = 320;
  ws.height = 240;
  ws.hidden = true;
  std::string why;
  std::unique_ptr<Window> window;
  {
#if defined(__SANITIZE_ADDRESS__)
    // What SDL's EGL set-up keeps until exit is the driver's, not ours (as in the render tests).
    __lsan::ScopedDisabler keptByTheDriver;
#endif
    window = Window::Open(ws, why);
  }
  if (!window) GTEST_SKIP() << "no OpenGL context: " << why;
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  // The desktop flag contains the plain fullscreen bit. Masking with both and comparing the whole
  // result tells the two modes apart and catches a bit left over in windowed mode.
  const Uint32 fullscreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

  struct Case {
    WindowMode mode;
    bool vsync;
    Uint32 flags;
    int interval;
  };
  // Windowed follows each fullscreen mode, so going back is tried from both.
  const Case cases[] = {{WindowMode::Fullscreen, false, SDL_WINDOW_FULLSCREEN, 0},
                        {WindowMode::Windowed, false, 0, 0},
                        {WindowMode::Borderless, true, SDL_WINDOW_FULLSCREEN_DESKTOP, 1},
                        {WindowMode::Windowed, true, 0, 1}};
  for (const Case& c : cases) {
    DisplaySettings d;
    d.windowMode = c.mode;
    d.vsync = c.vsync;
    window->Apply(d);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & fullscreen, c.flags) << static_cast<int>(c.mode);
    // The interval is compared as zero or not, so a driver that answers -1 for adaptive vsync
    // passes as on.
    EXPECT_EQ(SDL_GL_GetSwapInterval() != 0, c.interval != 0) << c.vsync;
  }
}
}  // namespace
