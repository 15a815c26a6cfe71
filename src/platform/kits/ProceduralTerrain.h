#pragma once
// Ground made from a seed: layered noise plus authored shapes (hills, ridges, mountains,
// basins), with flat areas where play happens (level areas, landing zones) blended softly
// into the land around them. At creation it fills the terrain mesh renderer on its object
// and gives the object a child carrying the matching heightfield collider, so what the
// helicopter touches is what is drawn. The object's height is the lowest ground it can show;
// heights are in world metres. Props are placed once, as children, from the same seed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

class Model;

enum class TerrainShapeKind { Hill, Ridge, Mountain, Basin };
ENUM_INFO(TerrainShapeKind, {"hill", 0}, {"ridge", 1}, {"mountain", 2}, {"basin", 3})

// A shape laid on the noise: a round one at `from`, or one along the line from `from` to `to`.
struct TerrainShape {
  TerrainShapeKind kind = TerrainShapeKind::Hill;
  Vector2 from;  // x, z in the world
  Vector2 to;    // a ridge's other end (the others ignore it)
  float radius = 100;
  float height = 30;  // a basin's depth
  template <typename F>
  void Fields(F&& f) {
    f("kind", kind), f("from", from), f("to", to), f("radius", radius), f("height", height);
  }
};

// A rectangle held at one height, faded into the land over `blend` metres around it.
struct FlatArea {
  Vector2 center;    // x, z
  Vector2 halfSize;  // along x and z
  float height = 0;
  float blend = 60;
  template <typename F>
  void Fields(F&& f) {
    f("center", center), f("halfSize", halfSize), f("height", height), f("blend", blend);
  }
};

// Things strewn over the land outside the flat areas and above the water: trees, rocks.
struct TerrainProps {
  AssetRef<Model> model;
  int count = 0;
  float minScale = 1, maxScale = 1;
  Color color = Color::White();
  float maxSlope = 0.5f;  // 0 flat only .. 1 any slope
  template <typename F>
  void Fields(F&& f) {
    f("model", model), f("count", count), f("minScale", minScale), f("maxScale", maxScale), f("color", color),
        f("maxSlope", maxSlope);
  }
};

class ProceduralTerrain : public Behaviour {
  COMPONENT(ProceduralTerrain)

 public:
  int seed = 1;
  Vector2 size{2400, 2400};  // x and z extent, centred on the object
  int resolution = 241;      // samples along each side
  float range = 260;         // metres from the lowest to the highest ground
  float noiseHeight = 40;    // rolling land, from about −0.4 to +0.6 of this
  float noiseScale = 420;    // metres across its largest swells
  std::vector<TerrainShape> shapes;
  std::vector<FlatArea> flat;
  float waterLevel = -1000;  // no props below it
  std::vector<TerrainProps> props;

  // Ground height in the world at x, z from the settings, before sampling.
  float HeightAt(float x, float z) const;

  void Awake() override;

 private:
  float FlatWeight(float x, float z) const;
  void PlaceProps();
};
