/*
 * Keeps a fixed set of the highest-scoring flashes, sorted as they arrive: Add scores a flash,
 * finds its place and shifts weaker ones down. Clear must empty it before another view's flashes
 * go in.
 */
#include "platform/render/FlashLights.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// A fire's orange, in linear light: with more green it read as yellow on the grass it lights.
constexpr float kWarm[3] = {1.0f, 0.4f, 0.13f};
}  // namespace

void FlashLights::Add(Vector3 position, float size, float distance, float age, float length, float share) {
  share = std::isfinite(share) ? std::min(share, 1.0f) : 0.0f;
  if (!(size > 0) || !(length > 0) || !(age >= 0) || age >= length || !(share > 0) || !std::isfinite(distance) ||
      !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return;
  const float reach = size * kReachPerSize, strength = kPeak * (1 - age / length) * share;
  // A flash whose distance equals its reach scores half its strength.
  const float score = strength * reach * reach / (reach * reach + distance * distance);
  int at = count_;
  while (at > 0 && score_[at - 1] < score) --at;
  if (at >= kMax) return;
  count_ = std::min(count_ + 1, kMax);
  // Copies from the back so no entry is overwritten before it has moved; with the arrays full, the
  // weakest drops out.
  for (int i = count_ - 1; i > at; --i) {
    std::copy(std::begin(places_[i - 1]), std::end(places_[i - 1]), places_[i]);
    std::copy(std::begin(colors_[i - 1]), std::end(colors_[i - 1]), colors_[i]);
    score_[i] = score_[i - 1];
  }
  places_[at][0] = position.x, places_[at][1] = position.y, places_[at][2] = position.z;
  places_[at][3] = 1 / (reach * reach);
  for (int c = 0; c < 3; ++c) colors_[at][c] = kWarm[c] * strength;
  colors_[at][3] = size * 0.5f;
  score_[at] = score;
}
