#pragma once
// The phases of one frame. kFrameOrder below is the one place their order is written; the
// frame loop runs them in that order, and each service says which phases it runs in.
//
//   SceneChange  a scene change asked for last frame: the old scene ends, the new one is built
//   Clock        the clocks move; services that follow time alone (sound playback, tweens)
//   Input        input is sampled from every source (devices, a script: its steps apply here)
//   Pointer      the widgets take this frame's pointer changes and typed text
//   FixedStep    as many fixed steps as the game time allows: FixedUpdate, then physics
//   Update       Start for behaviours not yet started, then Update
//   Sequences    delayed calls that are due, then timed sequences whose wait is over
//   LateUpdate   LateUpdate
//   Sync         services take in what behaviours changed (sound voices, navigation agents)
//   Render       drawing (window mode), UI last
//   Removals     removed objects and components are freed
//   EndOfFrame   saved data that changed is written
#include <array>

enum class FramePhase {
  SceneChange,
  Clock,
  Input,
  Pointer,
  FixedStep,
  Update,
  Sequences,
  LateUpdate,
  Sync,
  Render,
  Removals,
  EndOfFrame,
};

inline constexpr std::array<FramePhase, 12> kFrameOrder = {
    FramePhase::SceneChange, FramePhase::Clock,     FramePhase::Input,      FramePhase::Pointer,
    FramePhase::FixedStep,   FramePhase::Update,    FramePhase::Sequences,  FramePhase::LateUpdate,
    FramePhase::Sync,        FramePhase::Render,    FramePhase::Removals,   FramePhase::EndOfFrame,
};
inline constexpr int kFramePhaseCount = static_cast<int>(kFrameOrder.size());

