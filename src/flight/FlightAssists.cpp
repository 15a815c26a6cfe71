#include "flight/FlightAssists.h"

#include <algorithm>
#include <cmath>

bool HeightHold::Update(bool enabled, bool rotorInput, bool airborne, float height) {
  const bool hold = enabled && !rotorInput && airborne && std::isfinite(height);
  // The height to keep is the one at the step the input ended.
  if (hold && !holding_) height_ = height;
  holding_ = hold;
  return holding_;
}

float HeightHold::ReturnSpeed(float y) const {
  return std::clamp((height_ - y) * kReturnRate, -kMaxReturnSpeed, kMaxReturnSpeed);
}
