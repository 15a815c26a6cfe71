#pragma once
// The attitude indicator on the overlay: shows the target's pitch and roll as numbers, slides
// the pitch scale and turns the horizon bar.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RectTransform;
class Text;

class GyroscopeViewController : public Behaviour {
  COMPONENT(GyroscopeViewController)
 public:
  Ref<Transform> TargetPlayer;
  Ref<Text> VerticalAngle;     // pitch read-out
  Ref<Text> HorisontalAngle;   // roll read-out
  Ref<RectTransform> Vertical;    // pitch scale, slides vertically
  Ref<RectTransform> Horisontal;  // horizon bar, rotates

  void SetPlayer(Transform* player) { TargetPlayer = player; }
  void DeletePlayer(Transform*) { TargetPlayer = nullptr; }
  void Update() override;
};
