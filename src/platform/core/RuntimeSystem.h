#pragma once
// A service the frame loop drives (physics, input, audio, saved data, rendering).
// Platform modules implement it; the core knows only this interface. A service names the
// phases it runs in (FramePhase.h) where it is declared:
//
//   class PrefsSystem : public RunsIn<FramePhase::EndOfFrame> {
//     void Run(FramePhase) override { store_.Flush(); }
//   };
#include <span>

#include "platform/core/FramePhase.h"

class Scene;

class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  // The phases this service runs in (read once, when it joins the runtime). Services of one
  // phase run in the order they joined.
  virtual std::span<const FramePhase> phases() const = 0;
  // Once in each of its phases every frame; in FixedStep once per fixed step.
  virtual void Run(FramePhase phase) = 0;

  virtual void SceneStarted(Scene&) {}
  virtual void SceneEnding(Scene&) {}
  virtual void Shutdown() {}  // the program is ending
};

template <FramePhase... Phases>
class RunsIn : public RuntimeSystem {
 public:
  std::span<const FramePhase> phases() const final { return kPhases; }

 private:
  static constexpr FramePhase kPhases[] = {Phases...};
};
