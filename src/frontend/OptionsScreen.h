#pragma once
// The options screen, opened from the menu's settings panel or the pause panel: rows of
// options (OptionRow) on one panel. Closing it writes the settings file if anything changed.
// It is shown over the panel it was opened from, and closes with it (a resume by key closes
// the pause panel under it).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class OptionsScreen final : public Behaviour {
  COMPONENT(OptionsScreen)
 public:
  Ref<GameObject> panel;

  // `over`: the path of the panel it is opened from ("" for none).
  void Open(const std::string& over);
  void Close();
  void ResetDefaults();
  void Update() override;

 private:
  Ref<GameObject> over_;
};
