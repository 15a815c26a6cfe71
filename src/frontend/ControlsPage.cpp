/*
 * Runs the rebinding of controls: a pressed cell hands itself to the page, which starts an input
 * capture and polls it each frame until an input is accepted or the choice is left. The result
 * goes into a copy of the settings that is then set as a whole. Cells are not told about changes;
 * they compare the settings revision and the page's waiting cell with what they last drew.
 */
#include "frontend/ControlsPage.h"

#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/input/Rebinding.h"
#include "platform/ui/Text.h"

REFLECT(ControlsPage, Behaviour) {
  c.Required("panel", &ControlsPage::panel);
  c.Required("message", &ControlsPage::message);
  c.Handler("Open", &ControlsPage::Open);
  c.Handler("Close", &ControlsPage::Close);
  c.Handler("ResetControls", &ControlsPage::ResetControls);
}

REFLECT(BindingCell, Behaviour) {
  c.Field("action", &BindingCell::action);
  c.Field("device", &BindingCell::device);
  c.Field("place", &BindingCell::place);
  c.Required("label", &BindingCell::label);
  c.Required("page", &BindingCell::page);
  c.Handler("Choose", &BindingCell::Choose);
}

namespace {
struct CellTarget {
  InputAction action;
  BindingDevice device;
  int place;
};
// Turns the cell's scene strings into typed values, or none when the action is unknown or not
// rebindable, the device is neither "keys" nor "pad", or the place is outside 0 to kPlaces - 1.
// Callers do nothing on none.
std::optional<CellTarget> TargetOf(const BindingCell& cell) {
  const auto a = InputBindings::ActionFromName(cell.action);
  if (!a || !Rebinding::Rebindable(*a) || (cell.device != "keys" && cell.device != "pad") || cell.place < 0 ||
      cell.place >= Rebinding::kPlaces) {
    Log::WarnOnce("binding-cell:" + cell.action + "/" + cell.device,
                  "BindingCell: \"" + cell.action + "\" (" + cell.device + ") is no place of a rebindable action; it does nothing");
    return std::nullopt;
  }
  return CellTarget{*a, cell.device == "pad" ? BindingDevice::Controller : BindingDevice::KeyboardMouse, cell.place};
}

// Joins labels for a sentence: three actions read "A, B and C", two read "A and B".
std::string Listed(const std::vector<InputAction>& actions) {
  std::string out;
  for (size_t i = 0; i < actions.size(); ++i)
    out += (i == 0 ? "" : i + 1 == actions.size() ? " and " : ", ") + Rebinding::ActionLabel(actions[i]);
  return out;
}
}  // namespace

void ControlsPage::Open() {
  if (panel) panel->SetActive(true);
  Say("Choose a place and press the new key or button.");
}

void ControlsPage::Close() {
  choosing_ = nullptr;
  Input::StopCapture();
  if (panel) panel->SetActive(false);
}

void ControlsPage::ResetControls() {
  SettingsValues v = PlayerSettings::Current();
  // Only the controls part goes back to its defaults; the other options keep their values.
  v.controls = {};
  PlayerSettings::Set(v);
  Say("Every control is back at its default.");
}

// Choosing a second cell while one waits moves the wait to the new one, and the first redraws
// itself in its next Update.
void ControlsPage::Choose(BindingCell* cell) {
  const auto t = cell ? TargetOf(*cell) : std::nullopt;
  if (!t) return;
  choosing_ = cell;
  Input::StartCapture();
  Say(t->device == BindingDevice::Controller
          ? "Press a controller button for " + Rebinding::ActionLabel(t->action) + " (Back or Escape: leave it)."
          : "Press a key or mouse button for " + Rebinding::ActionLabel(t->action) + " (Escape or the controller's Back: leave it).");
}

void ControlsPage::OnDisable() {
  // Without this the capture would go on after the page is switched off, with no Update to take
  // its result.
  if (choosing_) Input::StopCapture();
  choosing_ = nullptr;
}

void ControlsPage::Update() {
  BindingCell* cell = choosing_.Get();
  if (!cell) return;
  const std::optional<BoundInput> got = Input::TakeCaptured();
  if (!got) return;
  const auto t = TargetOf(*cell);
  // Tested before the device check below, so either input cancels a cell of either column, and
  // neither can be bound here.
  const bool leave = *got == BoundInput{BoundInput::Device::Key, static_cast<int>(Key::Escape)} ||
                     *got == BoundInput{BoundInput::Device::Pad, static_cast<int>(PadButton::Back)};
  if (!t || leave) {
    choosing_ = nullptr;
    Input::StopCapture();
    Say("Left as it was.");
    return;
  }
  if (Rebinding::DeviceOf(*got) != t->device) return;  // the other column's device: still waiting
  SettingsValues v = PlayerSettings::Current();
  // Rebind edits the bindings inside the copy, so nothing takes effect until Set. The result tells
  // which actions lost the input and what they got in exchange, if anything.
  const Rebinding::Result r = Rebinding::Rebind(v.controls.bindings, t->action, t->place, *got);
  PlayerSettings::Set(v);
  choosing_ = nullptr;
  Input::StopCapture();
  std::string said = Rebinding::ActionLabel(t->action) + ": " + Rebinding::Label(*got) + ".";
  if (!r.swappedWith.empty())
    said += " It was " + Listed(r.swappedWith) + "'s, swapped: now " +
            (r.gaveBack ? Rebinding::Label(*r.gaveBack) : std::string("nothing")) + " there.";
  Say(said);
}

void ControlsPage::Say(const std::string& text) {
  if (Text* m = message.Get()) m->text = text;
}

void BindingCell::Choose() {
  if (ControlsPage* p = page.Get()) p->Choose(this);
  // Drawn at once, so the waiting mark does not depend on the next Update.
  Show();
}

void BindingCell::Update() {
  const bool choosing = page && page->choosing() == this;
  // The second test catches a cancelled choice, which leaves the revision as it was but must still
  // replace the dots with the label.
  if (shownRevision_ != PlayerSettings::revision() || shownChoosing_ != choosing) Show();
}

void BindingCell::Show() {
  // Both are stored before the early return, so a cell without a valid target is not redrawn every
  // frame.
  shownRevision_ = PlayerSettings::revision();
  shownChoosing_ = page && page->choosing() == this;
  Text* t = label.Get();
  const auto target = TargetOf(*this);
  if (!t || !target) return;
  if (shownChoosing_) {
    t->text = "...";
    return;
  }
  const auto inputs = Rebinding::Inputs(PlayerSettings::Current().controls.bindings[static_cast<size_t>(target->action)],
                                        target->device);
  // Inputs are listed per device, so an action with one key shows it at place 0 and "none" at
  // place 1.
  t->text = static_cast<size_t>(target->place) < inputs.size() ? Rebinding::Label(inputs[static_cast<size_t>(target->place)]) : "none";
}
