#pragma once
// Watches the flying helicopter for the ends of a flight that are failures: its explosion
// (reported `failDelay` seconds after it, once the wreck has been seen), a fall below the
// ground, or leaving the level's bounds. Each is reported once, through `onFailed` (the scene
// wires it to the failure panel).
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"

class CrashWatch final : public Behaviour {
  COMPONENT(CrashWatch)
 public:
  float failDelay = 2;                    // seconds from the explosion to the report
  float groundHeight = -5;                // below this world height the helicopter fell through
  Vector3 boundsMin{-3000, -1000, -3000};  // the play area; outside it the flight is over
  Vector3 boundsMax{3000, 800, 3000};
  EventList onFailed;

  void Update() override;
  void Failed();

 private:
  bool seen_ = false;      // a helicopter was flying
  bool reported_ = false;  // once per level
};
