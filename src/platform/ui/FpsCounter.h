#pragma once
// The frame-rate counter of the display options: frames per second of real time, counted over
// half a second, in its text widget while the option is on (empty while it is off).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class FpsCounter final : public Behaviour {
  COMPONENT(FpsCounter)
 public:
  static constexpr double kWindow = 0.5;  // seconds counted per reading
  Ref<Text> text;

  void Update() override;

 private:
  double since_ = -1;  // real time the counting began; -1 while off
  int frames_ = 0;
};
