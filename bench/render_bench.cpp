// One frame drawn in a window (offscreen driver, Mesa llvmpipe): a few hundred meshes of every
// built-in kind, a particle burst and a cockpit-like overlay; and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// All placement, colour and ground height comes from Random, drawn in a fixed order, so the same
// seed and mesh count give the same layout.
void BuildScene(int meshes) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->SetPosition({0, 5, -30});
  cam->AddComponent<Camera>();
  const BuiltinMesh kinds[] = {BuiltinMesh::Cube, BuiltinMesh::Sphere, BuiltinMesh::Cylinder, BuiltinMesh::Capsule,
                               BuiltinMesh::Torus, BuiltinMesh::Cone};
  for (int i = 0; i < meshes; ++i) {
    GameObject* o = GameObject::Create("Mesh");
    o->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 12.0f), Random::Range(0.0f, 40.0f)});
    o->transform()->SetEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = kinds[i % 6];
    // Every tenth mesh gets alpha 0.5. As the kind goes by i % 6, meshes 0, 10, 20 and 30 are
    // kinds 0, 4, 2 and 0 again, so only cubes, tori and cylinders are ever see-through.
    r->color = {Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), i % 10 == 0 ? 0.5f : 1.0f};
  }
  GameObject* ground = GameObject::Create("Ground");
  auto* t = ground->AddComponent<MeshRenderer>();
  t->mesh = BuiltinMesh::Terrain;
  t->heightfieldResolution = 64;
  // One height per grid point, so the count has to be the square of heightfieldResolution: 64 × 64
  // = 4096.
  t->heights.resize(64 * 64);
  for (float& h : t->heights) h = Random::Range(0.0f, 0.1f);
  GameObject* fx = GameObject::Create("Sparks");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->burstCount = 200;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {
    GameObject* w = GameObject::Create("Widget", canvas->transform());
    auto* rt = w->AddComponent<RectTransform>();
    rt->SetSizeDelta({120, 40});
    rt->SetAnchoredPosition({-250.0f + 25.0f * static_cast<float>(i), -150.0f + 15.0f * static_cast<float>(i)});
    // The kinds take turns over the 20 widgets: 7 images (0, 3 … 18), 7 sliders (1, 4 … 19) and 6
    // texts (2, 5 … 17).
    if (i % 3 == 0) w->AddComponent<Image>()->SetFillAmount(0.6f);
    if (i % 3 == 1) w->AddComponent<Slider>()->SetValue(0.3f);
    if (i % 3 == 2) w->AddComponent<Text>()->text = "Ammo 120 / Fuel 75%";
  }
}

void BM_RenderedFrame(benchmark::State& state) {
  // The last argument, 0, keeps a driver already set in the environment, so a run can choose
  // another. This has to come before the window opens, when SDL picks its driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.hidden = true;
  ws.vsync = false;
  std::string why;
  // Declared before the platform and so destroyed after it: the config hands the platform a bare
  // pointer to this window.
  auto window = Window::Open(ws, why);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + why).c_str());
    return;
  }
  PlatformConfig config;
  config.window = window.get();
  // Taken from the window, since its size in pixels can differ from the size asked for.
  config.screenWidth = window->pixelWidth();
  config.screenHeight = window->pixelHeight();
  Platform platform(config);
  platform.runtime().RegisterScene("bench", [](const std::string&, Scene&) { return true; });
  platform.runtime().LoadSceneNow("bench");
  Random::Seed(7);
  BuildScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) {  // past the first frames: meshes made, buffers grown
    platform.runtime().Frame(1.0 / 60.0);
    window->Present();
  }
  // Counted from here to leave out building the scene and the warm-up frames; whatever Present
  // allocates is included.
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    platform.runtime().Frame(1.0 / 60.0);
    window->Present();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  // These two describe the last frame drawn, not an average over the run.
  state.counters["meshes"] = platform.renderer()->lastFrame().meshes;
  state.counters["ui_vertices"] = platform.renderer()->lastFrame().uiVertices;
}
BENCHMARK(BM_RenderedFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace

