#pragma once
// Fixed indices into the scene-configured lists of the mission behaviours. A scene whose list
// is too short is a configuration error: the element reads as null, the action that needed it
// is skipped, and the log says so once, so a short list never reads past its end.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

// The element at `index`, or null when the list does not reach it or the object is gone
// (reported once per owner, list and index).
GameObject* ListItem(const std::vector<Ref<GameObject>>& list, int64_t index,
                     std::string_view owner, std::string_view field);

// Switches the element on or off; an element ListItem cannot give is skipped.
void SwitchItem(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                std::string_view owner, std::string_view field);

// Counters and indices that only ever grow: a sum beyond the 32-bit range stays at its top.
int32_t AddCapped(int32_t value, int32_t add);
