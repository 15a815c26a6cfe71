/*
 * Paints a top view of the terrain into an RGBA picture and converts world points to places on it.
 * Paint samples the heights once into a grid, then colours each pixel by the first case that
 * applies: beyond the terrain, a land piece, water, or bare ground shaded by slope. The corner and
 * extent it stores are what At uses later, so they must describe the same square as the picture.
 */
#include "combat/RadarMap.h"

#include <algorithm>
#include <cmath>

#include "flight/WaterSurfaces.h"
#include "platform/core/GameObject.h"
#include "platform/kits/ProceduralTerrain.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"

namespace {
constexpr Color kWater{0.18f, 0.42f, 0.60f, 1}, kShore{0.78f, 0.72f, 0.52f, 1}, kGrass{0.36f, 0.55f, 0.23f, 1},
    kHighGrass{0.28f, 0.44f, 0.19f, 1}, kRock{0.47f, 0.44f, 0.39f, 1}, kSnow{0.90f, 0.92f, 0.93f, 1},
    kBeyond{0.08f, 0.12f, 0.09f, 1};

Color Mix(Color a, Color b, float t) {
  // Clamping lets callers pass a share outside 0..1 and get the nearer end colour; Land relies on
  // it.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The land's colour by its height above the water line.
Color Land(float above) {
  if (above < 2) return kShore;
  if (above < 60) return Mix(kGrass, kHighGrass, (above - 2) / 58);
  if (above < 130) return Mix(kHighGrass, kRock, (above - 60) / 70);
  // Between 130 and 150 the share is negative, so it stays plain rock; 165 is halfway to snow and
  // 180 upward is all snow.
  return Mix(kRock, kSnow, (above - 150) / 30);
}

// The colour of the highest active land piece standing over x, z, if any: a box's square or
// a cylinder's round footprint.
std::optional<Color> LandAt(const std::vector<Ref<MeshRenderer>>& land, float x, float z) {
  std::optional<float> top;
  Color colour;
  for (const Ref<MeshRenderer>& l : land) {
    const MeshRenderer* r = l.Get();
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    const Transform* t = r->transform();
    // Local space undoes the piece's turn and scale, so the tests below are against a unit shape.
    // On an unrotated box 40 wide, a point 15 from the centre is at 0.375 and inside, while one 25
    // away is at 0.625 and outside.
    const Vector3 local = t->InverseTransformPoint({x, t->position().y, z});
    const bool inside = r->mesh == BuiltinMesh::Cylinder ? local.x * local.x + local.z * local.z <= 0.25f
                                                          : std::fabs(local.x) <= 0.5f && std::fabs(local.z) <= 0.5f;
    if (!inside) continue;
    // The top lies at local height 1 for a cylinder and 0.5 for a box; taking it back to world
    // space makes pieces of different scale comparable.
    const float y = t->TransformPoint({local.x, r->mesh == BuiltinMesh::Cylinder ? 1.0f : 0.5f, local.z}).y;
    // At equal heights the piece earlier in the list wins.
    if (!top || y > *top) top = y, colour = r->color;
  }
  if (!top) return std::nullopt;
  return Color{colour.r, colour.g, colour.b, 1};
}
}  // namespace

RadarMap RadarMap::Paint(const ProceduralTerrain& terrain, const std::vector<Ref<MeshRenderer>>& water,
                         const std::vector<Ref<MeshRenderer>>& land, int size) {
  // At least 2 pixels a side, so the division for `step` is never by zero.
  size = std::max(size, 2);
  RadarMap map;
  const Vector3 centre = terrain.transform()->position();
  // The longer side sets the square: terrain of 1000 by 600 leaves a strip of 200 on both the
  // north and south edges, painted kBeyond.
  map.extent = std::max(terrain.size.x, terrain.size.y);
  map.corner = {centre.x - map.extent * 0.5f, centre.z - map.extent * 0.5f};
  const float step = map.extent / static_cast<float>(size);
  const float halfX = terrain.size.x * 0.5f, halfZ = terrain.size.y * 0.5f;
  // Heights first, so the shading can look at the neighbours.
  std::vector<float> heights(static_cast<size_t>(size) * static_cast<size_t>(size));
  auto worldOf = [&](int col, int row) {  // row 0 is the north edge
    // Samples pixel centres, and z falls as the row grows. With corner -200, extent 400 and size
    // 4, row 0 is at z 150 and row 3 at -150.
    return Vector2{map.corner.x + (static_cast<float>(col) + 0.5f) * step,
                   map.corner.y + map.extent - (static_cast<float>(row) + 0.5f) * step};
  };
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const Vector2 p = worldOf(col, row);
      heights[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)] = terrain.HeightAt(p.x, p.y);
    }
  std::vector<uint8_t> rgba(heights.size() * 4);
  auto h = [&](int col, int row) {
    // Pixels on the border use themselves in place of the neighbour they lack, which keeps the
    // index inside the grid.
    col = std::clamp(col, 0, size - 1), row = std::clamp(row, 0, size - 1);
    return heights[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)];
  };
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const Vector2 p = worldOf(col, row);
      const float ground = h(col, row);
      Color c;
      // The order matters: land pieces are tested before water, or islands would be painted over
      // by the water around them.
      if (std::fabs(p.x - centre.x) > halfX || std::fabs(p.y - centre.z) > halfZ) {
        c = kBeyond;
      } else if (const std::optional<Color> piece = LandAt(land, p.x, p.y)) {
        c = *piece;
      } else if (const std::optional<float> surface = WaterSurfaceOver(water, {p.x, ground, p.y});
                 surface || ground < terrain.waterLevel) {
        // Deeper water is darker.
        const float depth = (surface ? *surface : terrain.waterLevel) - ground;
        // Reaches the darkest blue at a depth of 25.
        c = Mix(kWater, Color{0.10f, 0.26f, 0.42f, 1}, depth / 25);
      } else {
        c = Land(ground - terrain.waterLevel);
        // Lit from the north-west: slopes facing it brighter, the others darker.
        const float east = (h(col + 1, row) - h(col - 1, row)) / (2 * step);
        const float north = (h(col, row - 1) - h(col, row + 1)) / (2 * step);
        // Ground rising to the east faces west and brightens: a slope of 0.2 gives 1.28. The same
        // rise to the north faces south and gives 0.72.
        const float light = std::clamp(1.0f + (east - north) * 1.4f, 0.55f, 1.35f);
        c = {c.r * light, c.g * light, c.b * light, 1};
      }
      uint8_t* px = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4];
      // Lighting can push a channel above 1, as shore red 0.78 times 1.35 does, and unclamped it
      // would not fit a byte.
      px[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      px[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      px[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      px[3] = 255;
    }
  map.picture = std::make_shared<Sprite>("radar_map", size, size, std::move(rgba));
  return map;
}

Vector2 RadarMap::At(float x, float z) const {
  // An unpainted map answers with its middle instead of dividing by zero.
  if (!(extent > 0)) return {0.5f, 0.5f};
  // Not clamped: points off the map give shares below 0 or above 1. The second share grows
  // northward, opposite to the picture's rows.
  return {(x - corner.x) / extent, (z - corner.y) / extent};
}
