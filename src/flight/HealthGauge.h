#pragma once
// The overlay's health bar: the flying helicopter's health as a fraction of what it started
// with, on a slider the player cannot move, and as a number.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Slider;
class Text;

class HealthGauge final : public Behaviour {
  COMPONENT(HealthGauge)
 public:
  Ref<Slider> bar;  // its range is 0..100 (percent)
  Ref<Text> text;   // optional

  void Update() override;

 private:
  int shown_ = -1;
};
