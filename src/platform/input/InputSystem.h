#pragma once
// Samples input once per frame: merges the sources (device, script), smooths the key axes and
// publishes the result to Input, with the actions of the game's bindings. Registers the script
// actions `key`, `pad`, `axis` and `pointer`, and is its world's input service.
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/input/ScriptInputSource.h"

class InputSystem final : public RunsIn<FramePhase::Input> {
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
  // A script runner goes first: the keys, axes and pointer changes its steps hand to script()
  // are read in the same frame.
  void AddScript(InputSource* runner) { sources_.insert(sources_.begin(), runner); }
  void RemoveSource(InputSource* source);
  // While set, only this source's input counts (a replay): the others are still read, so a
  // script's steps still apply and the window still follows its events, but what they give
  // is dropped. nullptr: every source again.
  void SetOnlySource(InputSource* only) { only_ = only; }
  // This frame's input as every source gave it, before the key axes are smoothed.
  const InputFrame& frame() const { return frame_; }

  void Run(FramePhase) override;  // samples every source
  // Every scene starts with a visible, free cursor; a scene that wants it locked says so.
  void SceneEnding(Scene&) override;

 private:
  void ApplyPointer();
  void SmoothAxes(float dt);
  void ApplyLook(float dt);
  void ApplyActions();

  ScriptInputSource script_;
  std::vector<InputSource*> sources_;
  InputFrame frame_;
  InputSource* only_ = nullptr;
  InputFrame dropped_;  // the other sources' input while only_ is set
  InputFrame last_;  // the last frame's held keys and buttons, for what is newly pressed
  float keyAxes_[4] = {0, 0, 0, 0};  // steering and walking from their keys
};
