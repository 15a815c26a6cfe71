#pragma once
// The options' controls page: a place per action and device (BindingCell) that, chosen, takes
// the next key or button pressed as its new input. A conflict is swapped and said on the
// page's message line; Escape (or the controller's Back) leaves the place as it was. The
// changes are options like any other: written and applied when the options screen closes.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class BindingCell;
class Text;

class ControlsPage final : public Behaviour {
  COMPONENT(ControlsPage)
 public:
  Ref<GameObject> panel;  // the page, inside the options panel
  Ref<Text> message;      // what to press, or what the last change did

  void Open();
  void Close();
  void ResetControls();
  // The cell waits for the next press of its device.
  void Choose(BindingCell* cell);
  const BindingCell* choosing() const { return choosing_.Get(); }

  void Update() override;
  void OnDisable() override;

 private:
  void Say(const std::string& text);
  Ref<BindingCell> choosing_;
};

// One place of one action's inputs on the controls page: shows the input's label (the key's
// cap on the layout in use) and, pressed, asks the page for a new one.
class BindingCell final : public Behaviour {
  COMPONENT(BindingCell)
 public:
  std::string action;    // an action's name, "FireGun"
  std::string device;    // "keys" (keys and mouse buttons) or "pad"
  int32_t place = 0;     // 0 or 1
  Ref<Text> label;
  Ref<ControlsPage> page;

  void Choose();
  void OnEnable() override { Show(); }
  void Update() override;
  void Show();

 private:
  uint64_t shownRevision_ = 0;
  bool shownChoosing_ = false;
};
