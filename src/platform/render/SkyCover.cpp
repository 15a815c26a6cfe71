#include "platform/render/SkyCover.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

float SkyCover::GroundSlope(float height, float edge, float reach) {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  if (!(height >= 0) || !(edge > 0) || !(reach > height) || !std::isfinite(height + edge + reach)) return kNone;
  // Across no farther than the field's edge, nor than the reach allows at that depth.
  const float across = std::min(edge, std::sqrt(reach * reach - height * height));
  return height / across;
}

void SkyCover::Find(Vector3 forward, Vector3 right, Vector3 up, float slope) {
  if (!(slope < std::numeric_limits<float>::infinity())) {
    std::fill(std::begin(first_), std::end(first_), 0);
    std::fill(std::begin(count_), std::end(count_), kColumns);
    return;
  }
  const float s2 = slope * slope;
  // Which corners of the grid look down steeply enough, a row of corners at a time.
  bool below[2][kColumns + 1];
  auto corners = [&](int y, bool* out) {
    const float ny = static_cast<float>(y) / kRows * 2 - 1;
    for (int x = 0; x <= kColumns; ++x) {
      const float nx = static_cast<float>(x) / kColumns * 2 - 1;
      const Vector3 d = forward + right * nx + up * ny;
      out[x] = d.y < 0 && d.y * d.y >= s2 * (d.x * d.x + d.z * d.z);
    }
  };
  corners(0, below[0]);
  for (int y = 0; y < kRows; ++y) {
    bool* lower = below[y % 2];
    bool* upper = below[(y + 1) % 2];
    corners(y + 1, upper);
    int from = kColumns, to = -1;
    for (int x = 0; x < kColumns; ++x)
      if (!(lower[x] && lower[x + 1] && upper[x] && upper[x + 1])) from = std::min(from, x), to = x;
    first_[y] = to < 0 ? 0 : from;
    count_[y] = to < 0 ? 0 : to - from + 1;
  }
}
