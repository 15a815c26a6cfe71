#include "frontend/SceneLists.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int index, std::string_view what) {
  if (index >= 0 && static_cast<size_t>(index) < list.size())
    if (GameObject* o = list[static_cast<size_t>(index)].Get()) return o;
  const std::string entry = std::string(what) + "[" + std::to_string(index) + "]";
  Log::WarnOnce(entry, entry + ": no object there (the list has " + std::to_string(list.size()) +
                           " entries); skipped");
  return nullptr;
}

void SetEntryActive(const std::vector<Ref<GameObject>>& list, int index, bool on,
                    std::string_view what) {
  if (GameObject* o = EntryAt(list, index, what)) o->SetActive(on);
}

void ShowOnly(const std::vector<Ref<GameObject>>& list, int index, std::string_view what,
              bool& warned) {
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
