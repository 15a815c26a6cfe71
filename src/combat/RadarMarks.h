#pragma once
// How a radar icon looks: colour, size and turn. The standard palette is the icon template's
// own look for every kind; the colour-blind-safe palette gives each kind a shape of its own
// as well as a colour that stays apart in every common colour-vision deficiency.
#include "combat/RadarTypes.h"
#include "platform/core/MathTypes.h"

class GameObject;

struct RadarMark {
  Color color;
  Vector2 size;    // overlay units
  float turn = 0;  // degrees about the view axis: 45 makes a square a diamond

  // Taken from an icon as the template made it.
  static RadarMark Of(const GameObject& icon);
  void ApplyTo(GameObject& icon) const;
};

namespace RadarMarks {
RadarMark ColourBlindSafe(RadarTargetType type);
}
