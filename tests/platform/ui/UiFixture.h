#pragma once
// A platform with a 1920x1080 screen overlay, widgets built in code, and a recorder of the
// scene-bound handlers and pointer hooks they reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

inline std::vector<std::string>& UiCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Scene-bound handlers for event lists to call; records "<label>.<handler>".
class UiProbe : public Behaviour {
  COMPONENT(UiProbe)
 public:
  std::string label = "probe";
  void Hit() { UiCalls().push_back(label + ".Hit"); }
  void Down() { UiCalls().push_back(label + ".Down"); }
  void Up() { UiCalls().push_back(label + ".Up"); }
  void Changed() { UiCalls().push_back(label + ".Changed"); }
};

// Takes pointer hooks the way the joystick does; records "<label>.<hook> x,y".
class PointerProbe : public Behaviour, public PointerHandler {
  COMPONENT(PointerProbe)
 public:
  std::string label = "pp";
  void OnPointerDown(const PointerEvent& e) override { Record("down", e); }
  void OnDrag(const PointerEvent& e) override { Record("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Record("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Record("click", e); }

 private:
  void Record(const char* what, const PointerEvent& e) {
    UiCalls().push_back(label + "." + what + " " + std::to_string(static_cast<int>(e.position.x)) +
                        "," + std::to_string(static_cast<int>(e.position.y)));
  }
};

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    UiCalls().clear();
    Log::Clear();
    Log::SetEcho(false);
    platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    NewScene();
  }
  // Replaces the scene with an empty one holding only a canvas.
  void NewScene() {
    platform.runtime().LoadSceneNow("empty");
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { Log::SetEcho(true); }

  // A widget with a layout rectangle; `at` is its anchored position, centre anchors and pivot.
  GameObject* Widget(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
  }
  // A widget with an image (so presses hit it) and a button wired to a probe.
  Button* MakeButton(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = Widget(name, at, size, parent);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    auto* p = o->AddComponent<UiProbe>();
    p->label = name;
    b->onClick.Add(o, TypeOf<UiProbe>(), "Hit");
    b->onPress.Add(o, TypeOf<UiProbe>(), "Down");
    b->onRelease.Add(o, TypeOf<UiProbe>(), "Up");
    return b;
  }
  void Frame() { platform.runtime().Frame(1.0 / 60.0); }
  EventSystem& events() { return platform.ui().events(); }
  // Screen position of a point given relative to the screen centre.
  static Vector2 Centre(float dx = 0, float dy = 0) { return {960 + dx, 540 + dy}; }

  Platform platform;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};
