#pragma once
// One line of the options screen: shows the value of one option of the settings file (by its
// key, "display.vsync") and steps it with two buttons. A change applies at once; the options
// screen writes the file when it closes.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
struct SettingKey;

class OptionRow final : public Behaviour {
  COMPONENT(OptionRow)
 public:
  std::string key;   // as in docs/settings.md
  Ref<Text> value;   // shows the option's value

  void Next() { Step(1); }
  void Previous() { Step(-1); }

  void OnEnable() override { Show(); }
  // The option may change elsewhere (the other screen's row, a reset): shown again after any change.
  void Update() override;

 private:
  void Step(int direction);
  void Show();
  const SettingKey* Key();  // nullptr (reported once) when the key is not an option
  const SettingKey* setting_ = nullptr;
  std::string shownKey_;
  uint64_t shownRevision_ = 0;
};
