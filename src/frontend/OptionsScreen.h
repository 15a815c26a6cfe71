#pragma once
// The options screen, opened from the menu's settings panel or the pause panel: rows of
// options (OptionRow) on one panel. Closing it writes the settings file if anything changed.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class OptionsScreen final : public Behaviour {
  COMPONENT(OptionsScreen)
 public:
  Ref<GameObject> panel;

  void Open();
  void Close();
  void ResetDefaults();
};
