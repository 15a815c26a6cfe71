/*
 * Turns a grid of height fractions into a scaled heightfield for the physics shape. Setters store
 * their value and call ShapeChanged, without checking it against the other properties. BuildShape
 * then checks counts, heights and size together, and either hands the builder a scaled copy or
 * logs a warning and adds nothing, so the properties can be set in any order.
 */
#include "platform/physics/TerrainCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

void TerrainCollider::SetSamplesX(int n) {
  if (n == samplesX_) return;
  samplesX_ = n;
  ShapeChanged();
}

void TerrainCollider::SetSamplesZ(int n) {
  if (n == samplesZ_) return;
  samplesZ_ = n;
  ShapeChanged();
}

void TerrainCollider::SetHeights(std::vector<float> h) {
  heights_ = std::move(h);
  ShapeChanged();
}

void TerrainCollider::SetSize(Vector3 s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

// The counts and the heights are set one by one, so they are checked together only here.
void TerrainCollider::BuildShape(ShapeBuilder& b, Vector3 scale) const {
  auto refuse = [this](const std::string& why) {
    Log::WarnOnce("terrain:" + std::to_string(GetInstanceID()),
                  "TerrainCollider on \"" + gameObject()->name + "\": " + why + "; it has no shape");
  };
  if (samplesX_ < 2 || samplesZ_ < 2) return refuse("samplesX and samplesZ must be 2 or more");
  // Widened before multiplying, so that two large counts don't overflow int.
  const size_t expected = static_cast<size_t>(samplesX_) * static_cast<size_t>(samplesZ_);
  if (heights_.size() != expected)
    return refuse("heights holds " + std::to_string(heights_.size()) + " values, samplesX × samplesZ is " +
                  std::to_string(expected));
  // Negating the whole condition makes a NaN in x or z fail too. A zero or negative size_.y
  // passes, giving flat or inverted ground.
  if (!(size_.x > 0 && size_.z > 0 && std::isfinite(size_.x) && std::isfinite(size_.z) &&
        std::isfinite(size_.y)))
    return refuse("size must be finite with x and z above 0");
  std::vector<float> world(heights_.size());
  for (size_t i = 0; i < heights_.size(); ++i) {
    if (!std::isfinite(heights_[i])) return refuse("heights must be finite");
    world[i] = heights_[i] * size_.y * scale.y;
  }
  // Samples sit on cell corners, so n of them span n - 1 cells: 5 samples over a size of 8 at
  // scale 1 give cells 2 wide.
  const Vector3 cell{size_.x * scale.x / static_cast<float>(samplesX_ - 1), 1,
                     size_.z * scale.z / static_cast<float>(samplesZ_ - 1)};
  b.Heightfield(samplesX_, samplesZ_, std::move(world), cell);
}

REFLECT(TerrainCollider, Collider) {
  c.Property("samplesX", &TerrainCollider::samplesX, &TerrainCollider::SetSamplesX);
  c.Property("samplesZ", &TerrainCollider::samplesZ, &TerrainCollider::SetSamplesZ);
  c.Property("size", &TerrainCollider::size, &TerrainCollider::SetSize);
  c.Property("heights", &TerrainCollider::heights, &TerrainCollider::SetHeights);
}
