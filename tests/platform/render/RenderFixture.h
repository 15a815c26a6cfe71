#pragma once
// A hidden 320×240 window on SDL's offscreen driver (EGL, Mesa llvmpipe) with the platform
// drawing into it, and scenes built in code. Skips when no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using Rgba = std::array<int, 4>;

class RenderTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    // Always offscreen: the same pixels with or without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    ws.vsync = false;
    std::string why;
    {
#if defined(__SANITIZE_ADDRESS__)
      // SDL's EGL set-up and Mesa's first shader builds keep a few hundred bytes until exit,
      // allocated where there are no frame pointers to tell them from a leak of ours: what
      // opening the window and making the renderer allocate is not counted. Every frame is.
      __lsan::ScopedDisabler keptByTheDriver;
#endif
      window = Window::Open(ws, why);
      if (!window) GTEST_SKIP() << "no OpenGL context to draw with: " << why;
      PlatformConfig config;
      config.headless = true;  // silent sound; the window still draws
      config.window = window.get();
      config.screenWidth = window->pixelWidth();
      config.screenHeight = window->pixelHeight();
      platform = std::make_unique<Platform>(config);
    }
    ASSERT_TRUE(renderer().ok()) << renderer().error();
    platform->runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    platform->runtime().LoadSceneNow("empty");
  }
  void TearDown() override {
    platform.reset();
    window.reset();
    Log::SetEcho(true);
  }

  Renderer& renderer() { return *platform->renderer(); }
  void Frame() {
    platform->runtime().Frame(1.0 / 60.0);
    renderer().ReadPixels(pixels, width, height);
  }
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  Rgba At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  static Rgba Bytes(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
  }
  static bool Near(Rgba a, Rgba b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
  }
  static int Difference(Rgba a, Rgba b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }
  static bool IsSky(Rgba p) { return Near(p, Bytes(Renderer::kSky)); }
  // Strongest in the given channel (0 red, 1 green, 2 blue), clearly: a lit surface of that hue.
  static bool Dominant(Rgba p, int channel) {
    for (int i = 0; i < 3; ++i)
      if (i != channel && p[channel] < p[i] + 60) return false;
    return true;
  }

  // The pixel a world point lands on.
  static Vector2 On(const Camera* cam, Vector3 p) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    return {s.x, s.y};
  }

  Camera* MakeCamera(Vector3 pos, Vector3 euler = {}, float depth = 0) {
    GameObject* o = GameObject::Create("Camera");
    o->transform()->SetPosition(pos);
    o->transform()->SetEulerAngles(euler);
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    return c;
  }
  MeshRenderer* MakeMesh(BuiltinMesh mesh, Vector3 pos, Color color, Vector3 scale = Vector3::One()) {
    GameObject* o = GameObject::Create("Mesh");
    o->transform()->SetPosition(pos);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }
  GameObject* MakeCanvas() {
    GameObject* o = GameObject::Create("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }
  // A widget anchored at the lower left of its parent: `at` is its lower-left corner.
  GameObject* MakeWidget(GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create("Widget", parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
  }

  std::unique_ptr<Window> window;  // outlives the platform, whose renderer draws into it
  std::unique_ptr<Platform> platform;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};
