#pragma once
// The optional flight assists (off by default; the options file switches them on).
//
// Hover hold: while no rotor input is given, the helicopter keeps the height it had when the
// input ended; giving rotor input again climbs or sinks as usual and sets a new height.
// Auto-level: while the stick is released, pitch, roll and turning settle this many times
// faster than the flight model's own smoothing.
namespace FlightAssists {
inline constexpr float kAutoLevelRate = 5;
}

class HeightHold {
 public:
  // Vertical speed per unit of height error, and its limit, when the body is pulled back.
  static constexpr float kReturnRate = 2;
  static constexpr float kMaxReturnSpeed = 5;

  // Every physics step before the lift; true while the height is held.
  bool Update(bool enabled, bool rotorInput, bool airborne, float height);
  bool holding() const { return holding_; }
  float height() const { return height_; }
  // The vertical speed that brings a body at height y back to the held height.
  float ReturnSpeed(float y) const;

 private:
  bool holding_ = false;
  float height_ = 0;
};
