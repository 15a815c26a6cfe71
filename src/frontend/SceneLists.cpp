/*
 * Guards access to lists filled in by the scene. EntryAt checks both the range and the object, and
 * SetEntryActive builds on it, so a bad entry costs one skipped step and one warning. ShowOnly
 * does its own range check because it falls back to entry 0 instead of skipping.
 */
#include "frontend/SceneLists.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int64_t index, std::string_view owner,
                    std::string_view field) {
  const bool inside = index >= 0 && index < static_cast<int64_t>(list.size());
  if (inside)
    if (GameObject* obj = list[static_cast<size_t>(index)].Get()) return obj;
  const std::string i = std::to_string(index);
  const std::string entry = std::string(owner) + "." + std::string(field) + "[" + i + "]";
  // The entry text, such as "Splash.pnls[4]", is also the key for logging once, so each owner,
  // field and index gets its own warning.
  Log::WarnOnce(entry, inside ? entry + " is missing; skipped"
                              : entry + ": " + std::string(field) + " has no element " + i +
                                    " (the scene gives " + std::to_string(list.size()) + "); skipped");
  return nullptr;
}

void SetEntryActive(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                    std::string_view owner, std::string_view field) {
  if (GameObject* obj = EntryAt(list, index, owner, field)) obj->SetActive(on);
}

void ShowOnly(const std::vector<Ref<GameObject>>& list, int index, std::string_view what,
              bool& warned) {
  // Index 7 in a list of 5 becomes 0. An empty list also warns, and the loop below then does
  // nothing.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    if (!warned)
      Log::Warn(std::string(what) + ": saved index " + std::to_string(index) +
                " is outside the list of " + std::to_string(list.size()) + "; showing entry 0");
    warned = true;
    index = 0;
  }
  // Each entry is set straight to its final state: switching the shown one off and on again
  // every frame would restart whatever runs on it.
  for (size_t i = 0; i < list.size(); ++i)
    if (GameObject* o = list[i].Get()) o->SetActive(i == static_cast<size_t>(index));
}
