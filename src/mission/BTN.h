#pragma once
// Button pop: a click makes the button grow a little and shrink back.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class BTN final : public Behaviour {
  COMPONENT(BTN)
 public:
  void Start() override;  // joins the click listeners of the button on this object
  void Aim();             // the pop

 private:
  Ref<Button> btn;
  Vector3 upScale{1.2f, 1.2f, 1};
};
