/*
 * Compares the window's focus with that of the previous update, so one loss asks for one pause,
 * however long the window stays in the background.
 */
#include "mission/FocusPause.h"

#include "mission/GameManger.h"
#include "platform/device/Device.h"
#include "platform/data/PlayerSettings.h"

REFLECT(FocusPause, Behaviour) {}

namespace {
bool Showing(const Ref<GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

void FocusPause::Update() {
  const bool focused = Device::focused();
  const bool lost = wasFocused_ && !focused;
  // Stored before the returns below: a loss ignored while a panel is up must not pause the level
  // once that panel closes.
  wasFocused_ = focused;
  if (!lost || !PlayerSettings::Current().gameplay.pauseOnFocusLoss) return;
  GameManger* manager = GameManger::instance.Get();
  if (!manager || Showing(manager->loding)) return;
  for (const Ref<GameObject>& panel : manager->panels)
    if (Showing(panel)) return;
  manager->Pause();
}
