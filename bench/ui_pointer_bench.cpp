// Cost of routing the pointer: a press and release (two hit searches) over a canvas of N
// widgets, a drag event, and an input field taking a 1 MiB paste.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
// A grid of buttons in panels of ten. The pointer lands on the first button, which is drawn
// below all the others: every widget is looked at.
void BuildMenu(int n) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) {
      panel = GameObject::Create("panel", canvas->transform());
      panel->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
    }
    GameObject* b = GameObject::Create("b", panel->transform());
    auto* rt = b->AddComponent<RectTransform>();
    rt->SetSizeDelta({40, 20});
    rt->SetAnchoredPosition({static_cast<float>(i % 40) * 45 - 900, static_cast<float>(i / 40) * 25 - 500});
    b->AddComponent<Image>();
    b->AddComponent<Button>();
  }
}

void BM_PressAndRelease(benchmark::State& state) {
  Platform platform;
  const int n = static_cast<int>(state.range(0));
  BuildMenu(n);
  const Vector2 at{60, 40};
  EventSystem& events = platform.ui().events();
  for (auto _ : state) {
    events.PointerDown(at);
    events.PointerUp(at);
  }
  benchmark::DoNotOptimize(events.pressed());
}
BENCHMARK(BM_PressAndRelease)->Arg(10)->Arg(100)->Arg(1000);

void BM_Drag(benchmark::State& state) {
  Platform platform;
  BuildMenu(100);
  EventSystem& events = platform.ui().events();
  events.PointerDown({60, 40});
  float x = 0;
  for (auto _ : state) events.PointerMove({x += 1, 40});
}
BENCHMARK(BM_Drag);

void BM_Paste1MiB(benchmark::State& state) {
  Platform platform;
  auto* field = GameObject::Create("f")->AddComponent<InputField>();
  field->SetCharacterLimit(static_cast<int>(state.range(0)));
  std::string paste(1 << 20, 'x');
  for (auto _ : state) {
    field->SetText(paste);
    state.PauseTiming();
    field->SetText("");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Paste1MiB)->Arg(32)->Arg(0)->Unit(benchmark::kMicrosecond);
}  // namespace

