#pragma once
// A service the frame loop drives (physics, input, audio, saved data, rendering).
// Platform modules implement it; the core knows only this interface.
class Scene;

class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void SceneStarted(Scene&) {}
  virtual void SceneEnding(Scene&) {}
  virtual void SampleInput() {}              // frame step 2
  virtual void PhysicsStep(float) {}         // after each FixedUpdate pass
  virtual void FrameUpdated() {}             // after LateUpdate (sound, tweens, ...)
  virtual void Render() {}                   // window mode only
  virtual void FrameEnded() {}               // after removals (saved-data flush)
  virtual void Shutdown() {}                 // the program is ending
};
