#pragma once
// The radar's kinds of object, its icon table rows and its per-object records.
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class GameObject;
class Sprite;

enum class RadarTargetType { Rock = 0, Building = 1, Collactable_Ammo = 2, Collactable_Gas = 3, Enemy = 4 };
ENUM_INFO(RadarTargetType, {"Rock", 0}, {"Building", 1}, {"Collactable_Ammo", 2}, {"Collactable_Gas", 3},
          {"Enemy", 4})

// One row of the icon table.
struct RadarTypeInfo {
  RadarTargetType Type = RadarTargetType::Rock;
  AssetRef<Sprite> Icon;
  template <typename F>
  void Fields(F&& f) {
    f("Type", Type);
    f("Icon", Icon);
  }
};

// What the radar keeps for one registered object.
struct TargetMap {
  Ref<GameObject> TargetPoint;  // the icon, under the radar's Root
  template <typename F>
  void Fields(F&& f) {
    f("TargetPoint", TargetPoint);
  }
};
