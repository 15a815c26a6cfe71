#pragma once
// An options row for a saved on/off flag of the saved-data store that hides something when it
// holds 1 ("GhostHidden": the best-run ghost). Shows "on" while the thing is shown; either
// button flips it. Kept in the saved data, where older versions put it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class HiddenFlagRow final : public Behaviour {
  COMPONENT(HiddenFlagRow)
 public:
  std::string key;  // the saved key
  Ref<Text> value;

  void Flip();
  void OnEnable() override { Show(); }

 private:
  void Show();
};
