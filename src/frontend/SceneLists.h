#pragma once
// The menu addresses its scene-configured lists by fixed indices. A list the scene made too
// short, or an entry it left empty, is reported once and that one step is skipped.
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

// The entry at `index`, or nullptr (reported once under `what`, e.g. "MainMenuManager.pnls").
GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int index, std::string_view what);
// Switches the entry at `index` on or off; a missing entry is reported once.
void SetEntryActive(const std::vector<Ref<GameObject>>& list, int index, bool on,
                    std::string_view what);

// Shows the entry at `index` and hides every other one. The index comes from saved data, which
// a damaged or hand-edited save can put outside the list: then entry 0 is shown and `warned`
// makes sure the fault is logged once, not every frame.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int index, std::string_view what,
              bool& warned);
