/*
 * Turns axis and key names into their enum values and reads this frame's state through the typed
 * overloads in the header.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Log.h"

std::optional<Axis> AxisFromName(std::string_view name) {
  if (name == "Horizontal") return Axis::Horizontal;
  if (name == "Vertical") return Axis::Vertical;
  if (name == "Mouse X") return Axis::LookX;
  if (name == "Mouse Y") return Axis::LookY;
  return std::nullopt;
}

float Input::GetAxis(std::string_view name) {
  if (auto a = AxisFromName(name)) return GetAxis(*a);
  // The name is part of the warning's key, so a misspelt name read every frame is logged once, not
  // every frame.
  Log::WarnOnce("axis-name:" + std::string(name),
                "input: no axis named \"" + std::string(name) + "\"; it reads 0");
  return 0.0f;
}

bool Input::GetKey(std::string_view name) {
  if (auto k = KeyFromName(name)) return GetKey(*k);
  Log::WarnOnce("key-name:" + std::string(name),
                "input: no key named \"" + std::string(name) + "\"; it reads as not held");
  return false;
}
