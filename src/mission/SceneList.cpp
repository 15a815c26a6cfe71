/*
 * Gives bounds-checked access to lists of scene objects, and addition that saturates. SwitchItem
 * goes through ListItem, so a bad index or a missing object ends as one log line and no action.
 */
#include "mission/SceneList.h"

#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GameObject* ListItem(const std::vector<Ref<GameObject>>& list, int64_t index,
                     std::string_view owner, std::string_view field) {
  const std::string where = std::string(owner) + ": " + std::string(field);
  if (index < 0 || index >= static_cast<int64_t>(list.size())) {
    // The index is part of the key, so two bad indices into one list are each reported, while
    // repeats of the same one stay quiet.
    Log::WarnOnce(where + "#" + std::to_string(index),
                  where + " has no element " + std::to_string(index) + " (the scene gives " +
                      std::to_string(list.size()) + "); skipped");
    return nullptr;
  }
  GameObject* obj = list[static_cast<size_t>(index)].Get();
  if (!obj)
    Log::WarnOnce(where + "#" + std::to_string(index),
                  where + "[" + std::to_string(index) + "] is missing; skipped");
  return obj;
}

void SwitchItem(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                std::string_view owner, std::string_view field) {
  if (GameObject* obj = ListItem(list, index, owner, field)) obj->SetActive(on);
}

int32_t AddCapped(int32_t value, int32_t add) {
  // Added in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives 2147483648,
  // which is then cut back to 2147483647.
  const int64_t sum = static_cast<int64_t>(value) + add;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}
