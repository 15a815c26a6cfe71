#pragma once
// Cutscene kit: a camera that flies a keyframed path (position, point looked at, field of
// view, easing into each key) from the moment its object comes on, and switches cue objects
// (captions, props) on or off at their times. Each showing starts the path again.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class Camera;
class GameObject;

enum class CutsceneEase { Linear = 0, InOut = 1, In = 2, Out = 3 };
ENUM_INFO(CutsceneEase, {"Linear", 0}, {"InOut", 1}, {"In", 2}, {"Out", 3})

// Where the camera is at `time` seconds into the showing; `ease` shapes the way there from the
// key before.
struct CutsceneKey {
  float time = 0;
  Vector3 position;
  Vector3 lookAt;
  float fieldOfView = 60;
  CutsceneEase ease = CutsceneEase::InOut;
  template <typename F>
  void Fields(F&& f) {
    f("time", time);
    f("position", position);
    f("lookAt", lookAt);
    f("fieldOfView", fieldOfView);
    f("ease", ease);
  }
};

struct CutsceneCue {
  float time = 0;
  Ref<GameObject> target;
  bool active = true;
  template <typename F>
  void Fields(F&& f) {
    f("time", time);
    f("target", target);
    f("active", active);
  }
};

class CutsceneCamera final : public Behaviour {
  COMPONENT(CutsceneCamera)
 public:
  std::vector<CutsceneKey> keys;  // by time
  std::vector<CutsceneCue> cues;  // by time

  void OnEnable() override;
  void LateUpdate() override;

  // The camera's key at `t` seconds: before the first key the first, after the last the last.
  CutsceneKey Sample(float t) const;

 private:
  void Place(float t);
  float started_ = 0;
  size_t nextCue_ = 0;
  Ref<Camera> camera_;
};
