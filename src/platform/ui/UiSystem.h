#pragma once
// The widget service: lays canvases over the screen, routes the frame's pointer changes to
// widgets, lets the navigation actions work the open panel (see FocusPanel: the focused
// button is pressed, slider stepped, input field edited), and registers the script actions
// `click`, `slider` and `text`.
#include "platform/core/RuntimeSystem.h"
#include "platform/ui/EventSystem.h"

class FocusPanel;
class InputField;

class UiSystem final : public RunsIn<FramePhase::Pointer> {
 public:
  UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  EventSystem& events() { return events_; }

  // Runs after the input system's sampling.
  void Run(FramePhase) override;  // routes the pointer changes and text input sampled
  void SceneEnding(Scene&) override { events_.Reset(); }
  void SceneStarted(Scene&) override { sceneFresh_ = true; }

 private:
  void Navigate();
  void Edit(FocusPanel& panel, InputField& field);
  EventSystem events_;
  int screenWidth_ = 0;
  float hudScale_ = 1;  // the HUD scale the canvases were last fitted for
  int screenHeight_ = 0;
  bool sceneFresh_ = false;  // the scene's first frame: its Start has not run yet
};
