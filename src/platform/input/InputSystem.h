#pragma once
// Samples input once per frame: merges the sources (device, script), smooths the key axes and
// publishes the result to Input, with the actions of the game's bindings. Registers the script
// actions `key`, `pad`, `axis` and `pointer`.
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/input/ScriptInputSource.h"

class InputSystem final : public RuntimeSystem {
 public:
  // Key axes move toward their target, and back to 0, at this many units per second.
  static constexpr float kAxisSpeed = 3.0f;

  InputSystem(int screenWidth, int screenHeight);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem() override;

  ScriptInputSource& script() { return script_; }
  // The device source joins here; sources are polled in the order added, and not owned.
  void AddSource(InputSource* source) { sources_.push_back(source); }

  void SampleInput() override;
  // Every scene starts with a visible, free cursor; a scene that wants it locked says so.
  void SceneEnding(Scene&) override;

 private:
  void ApplyPointer();
  void SmoothAxes(float dt);
  void ApplyActions();

  ScriptInputSource script_;
  std::vector<InputSource*> sources_;
  InputFrame frame_;
  float keyAxes_[kAxisCount] = {0, 0};
};
