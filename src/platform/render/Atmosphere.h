#pragma once
// The light and air of a place: time of day (sun height and colour, sky gradient, ambient
// light from sky and ground), cloud cover and how far one sees through the haze. The
// renderer uses the active atmosphere nearest to the camera along the ground, so each level
// area can carry its own; a scene with none draws a flat sky without haze.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

enum class TimeOfDay { Noon, Dawn, Dusk, Overcast };
ENUM_INFO(TimeOfDay, {"noon", 0}, {"dawn", 1}, {"dusk", 2}, {"overcast", 3})

class Atmosphere : public Component {
  COMPONENT(Atmosphere)

 public:
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  float sunHeading = 35;       // degrees about y the sun stands from +z
  float cloudCover = -1;       // 0 clear .. 1 grey; below 0 the time of day's own
  float visibility = 0;        // metres at which haze hides things; 0 the time of day's own

  struct Look {
    Vector3 sunDirection;  // toward the sun
    Color sunColor, skyTop, skyHorizon, ground, ambientSky, ambientGround;
    float cloudCover, visibility;
  };
  Look look() const;
  // What a scene without an atmosphere looks like: the flat sky colour, no haze.
  static Look Plain(Color sky, Vector3 towardLight);
};
