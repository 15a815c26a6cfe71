#pragma once
// The game addresses its scene-configured lists by fixed indices. A list the scene made too
// short, or an entry it left empty, is a configuration error: that entry reads as null, the one
// step that needed it is skipped, and the log says so once (per owner, list and index), so a
// short list is never read past its end.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

// The entry at `index`, or nullptr when the list does not reach it or the object is gone;
// `owner` and `field` name the list in the warning ("GameManger", "Players").
GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int64_t index, std::string_view owner,
                    std::string_view field);
// Switches the entry at `index` on or off; an entry EntryAt cannot give is skipped.
void SetEntryActive(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                    std::string_view owner, std::string_view field);

// Shows the entry at `index` and hides every other one. The index comes from saved data, which
// a damaged or hand-edited save can put outside the list: then entry 0 is shown and `warned`
// makes sure the fault is logged once, not every frame.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int index, std::string_view what,
              bool& warned);
