#pragma once
// The radar's map: a top view of the level's ground painted once when the radar starts, from
// the terrain's heights (water, shore, grass, rock and snow, shaded by slope as if lit from the
// north-west), the scene's water surfaces and the land standing out of them (islands: the
// footprints of boxes and cylinders, in their own colours). It covers the square around the terrain, with the
// ground beyond the terrain's edge dark.
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class MeshRenderer;
class ProceduralTerrain;
class Sprite;

struct RadarMap {
  std::shared_ptr<Sprite> picture;  // `size` × `size` pixels, north at the top
  Vector2 corner;                   // x, z of its lower-left (south-west) corner
  float extent = 0;                 // metres across

  static RadarMap Paint(const ProceduralTerrain& terrain, const std::vector<Ref<MeshRenderer>>& water,
                        const std::vector<Ref<MeshRenderer>>& land, int size);
  // Where the world point x, z lies on the picture, in shares of it from its lower left.
  Vector2 At(float x, float z) const;
};
