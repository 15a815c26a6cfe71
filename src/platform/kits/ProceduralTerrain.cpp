/*
 * Samples one height function, HeightAt, for the drawn mesh, the heightfield collider and the
 * props, so that they agree. Awake checks the settings, fills a grid of heights stored as
 * fractions of `range` above the object, hands it to the renderer and to a child collider, adds a
 * solid slab for each flat area and scatters the props last. The grid is built there once, while
 * HeightAt reads the settings at each call, so settings changed later alter its answers but not
 * the ground already standing.
 */
#include "platform/kits/ProceduralTerrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ValueNoise.h"

REFLECT(ProceduralTerrain, Behaviour) {
  c.Field("seed", &ProceduralTerrain::seed);
  c.Field("size", &ProceduralTerrain::size);
  c.Field("resolution", &ProceduralTerrain::resolution);
  c.Field("range", &ProceduralTerrain::range);
  c.Field("noiseHeight", &ProceduralTerrain::noiseHeight);
  c.Field("noiseScale", &ProceduralTerrain::noiseScale);
  c.Field("shapes", &ProceduralTerrain::shapes);
  c.Field("flat", &ProceduralTerrain::flat);
  c.Field("waterLevel", &ProceduralTerrain::waterLevel);
  c.Field("props", &ProceduralTerrain::props);
}

namespace {
constexpr int kMaxResolution = 1025;
constexpr float kSlabInset = 0.1f;

// Five octaves in 0..1.
float Fbm(float x, float z, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 5; ++o, amp *= 0.5f, x *= 2.03f, z *= 2.03f) {
    // Each octave gets its own seed, so the layers do not repeat one pattern at different sizes.
    sum += amp * value_noise::Value(x, z, seed + static_cast<uint32_t>(o) * 101u);
    norm += amp;
  }
  // The five amplitudes add up to 0.96875, so dividing by their sum restores the full range of a
  // single octave.
  return sum / norm;
}
float Smooth(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}
float AreaWeight(const FlatArea& a, float x, float z) {
  // Distance outside the rectangle along each axis, 0 within it. With a half size of 50 and a
  // blend of 60, a point 80 from the centre along x is 30 outside, and Smooth(0.5) gives a weight
  // of 0.5.
  const float dx = std::max(std::fabs(x - a.center.x) - a.halfSize.x, 0.0f);
  const float dz = std::max(std::fabs(z - a.center.y) - a.halfSize.y, 0.0f);
  return 1 - Smooth(std::hypot(dx, dz) / std::max(a.blend, 1.0f));
}
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of no length would divide by zero; t = 0 then measures the distance to `a`.
  const float t = len2 > 0 ? Mathf::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t);
}
}  // namespace

// Shapes only add or subtract, so their order hardly matters, but flat areas are applied in list
// order, each pulling the result so far towards its own height. Where two overlap fully, the later
// one decides.
float ProceduralTerrain::HeightAt(float x, float z) const {
  const uint32_t s = static_cast<uint32_t>(seed);
  const float scale = noiseScale > 1 ? noiseScale : 1;
  float h = (Fbm(x / scale, z / scale, s) - 0.4f) * noiseHeight;
  // Rough detail so shapes do not look turned on a lathe.
  const float rough = Fbm(x / 60, z / 60, s + 7) - 0.5f;
  for (const TerrainShape& sh : shapes) {
    const Vector2 p{x, z};
    const float r = sh.radius > 1 ? sh.radius : 1;
    const float d = sh.kind == TerrainShapeKind::Ridge ? DistanceToSegment(p, sh.from, sh.to)
                                                       : std::hypot(x - sh.from.x, z - sh.from.y);
    // 1 at the shape's centre or line, 0 at its radius. Skipping what lies beyond also keeps
    // std::pow from getting a negative base, which would give NaN.
    const float t = 1 - d / r;
    if (t <= 0) continue;
    switch (sh.kind) {
      case TerrainShapeKind::Hill: h += sh.height * Smooth(t); break;
      case TerrainShapeKind::Ridge: h += sh.height * Smooth(t) * (1 + rough * 0.6f); break;
      case TerrainShapeKind::Mountain: h += sh.height * std::pow(t, 1.6f) * (1 + rough * 0.5f); break;
      // The factor 1.4 reaches full depth at t = 0.71, so the inner 29% of the radius is an even
      // floor.
      case TerrainShapeKind::Basin: h -= sh.height * Smooth(t * 1.4f); break;
    }
  }
  // The flat areas win over everything, fully inside and fading out over their blend.
  for (const FlatArea& a : flat) h += (a.height - h) * AreaWeight(a, x, z);
  return h;
}

float ProceduralTerrain::FlatWeight(float x, float z) const {
  float w = 0;
  for (const FlatArea& a : flat) w = std::max(w, AreaWeight(a, x, z));
  return w;
}

void ProceduralTerrain::PlaceProps() {
  const Vector3 origin = transform()->position();
  uint32_t k = static_cast<uint32_t>(seed) * 7919u;
  auto next = [&k] {  // a small repeatable sequence, apart from the game's random numbers
    k = k * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(k >> 8) / static_cast<float>(1u << 24);
  };
  GameObject* group = GameObject::Create("Props", transform());
  for (const TerrainProps& p : props) {
    if (!p.model) continue;
    // Only a placed prop advances `i`. The limit on tries ends the search on unsuitable land: a
    // count of 10 gets at most 80 tries and may place fewer.
    for (int i = 0, tries = 0; i < p.count && tries < p.count * 8; ++tries) {
      const float x = origin.x + (next() - 0.5f) * size.x * 0.96f, z = origin.z + (next() - 0.5f) * size.y * 0.96f;
      const float h = HeightAt(x, z);
      // Rise over 8 metres along x plus that along z: 2 m and 1 m give 3 / 8 = 0.375.
      const float slope = (std::fabs(HeightAt(x + 4, z) - HeightAt(x - 4, z)) + std::fabs(HeightAt(x, z + 4) - HeightAt(x, z - 4))) / 8;
      if (FlatWeight(x, z) > 0.05f || h < waterLevel + 0.5f || slope > p.maxSlope) continue;
      // A rejected spot uses two numbers of the sequence and a kept one five, so a setting that
      // changes which spots pass also shifts the props placed after them.
      const float scale = p.minScale + (p.maxScale - p.minScale) * next();
      GameObject* o = GameObject::Create(p.model.name, group->transform());
      o->transform()->SetPosition({x, h - 0.2f * scale, z});
      o->transform()->SetEulerAngles({0, next() * 360, 0});
      o->transform()->SetLocalScale({scale, scale * (0.85f + 0.3f * next()), scale});
      auto* r = o->AddComponent<MeshRenderer>();
      r->model = p.model;
      r->color = p.color;
      ++i;
    }
  }
}

void ProceduralTerrain::Awake() {
  const int n = resolution;
  // The negated comparisons also turn away NaN. A resolution of 1 would divide by n - 1 = 0 below.
  if (n < 2 || n > kMaxResolution || !(size.x > 0 && size.y > 0) || !(range > 0)) {
    Log::Warn("ProceduralTerrain on \"" + gameObject()->name + "\": resolution must be 2.." +
              std::to_string(kMaxResolution) + " and size and range above 0; no ground made");
    return;
  }
  Transform* t = transform();
  const Vector3 origin = t->position();  // the lowest ground the field can hold
  std::vector<float> heights(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      const float x = origin.x - size.x * 0.5f + size.x * static_cast<float>(ix) / static_cast<float>(n - 1);
      const float z = origin.z - size.y * 0.5f + size.y * static_cast<float>(iz) / static_cast<float>(n - 1);
      // Rows run along z, with x changing fastest. Ground 65 m above the object with a range of
      // 260 is stored as 0.25; anything outside the range is flattened to its limit.
      heights[static_cast<size_t>(iz) * n + ix] = Mathf::Clamp01((HeightAt(x, z) - origin.y) / range);
    }
  MeshRenderer* r = GetComponent<MeshRenderer>();
  if (!r) r = gameObject()->AddComponent<MeshRenderer>();
  r->mesh = BuiltinMesh::Terrain;
  r->terrainSize = {size.x, range, size.y};
  r->heightfieldResolution = n;
  // This has to come before the collider takes the vector by move further down.
  r->heights = heights;
  // The collider's grid starts at its object: a child at the field's corner. It sits a hand
  // below the drawn ground so that on the flat areas their solid slabs carry what lands:
  // a heightfield's triangle edges push a resting body sideways.
  GameObject* ground = GameObject::Create("Ground", t);
  ground->SetTag(gameObject()->tag());
  ground->layer = gameObject()->layer;
  // The samples were taken along the world's axes, so this local offset lines up only while the
  // object is neither turned nor scaled.
  ground->transform()->SetLocalPosition({-size.x * 0.5f, -kSlabInset, -size.y * 0.5f});
  for (const FlatArea& a : flat) {
    GameObject* slab = GameObject::Create("Flat", t);
    slab->SetTag(gameObject()->tag());
    slab->layer = gameObject()->layer;
    // The box is 1 m thick, so its centre lies half a metre down: for a height of 12 its top is at
    // 12, just over the heightfield at 11.9.
    slab->transform()->SetPosition({a.center.x, a.height - 0.5f, a.center.y});
    slab->AddComponent<BoxCollider>()->SetSize({a.halfSize.x * 2, 1, a.halfSize.y * 2});
  }
  auto* collider = ground->AddComponent<TerrainCollider>();
  collider->SetSize({size.x, range, size.y});
  collider->SetSamplesX(n);
  collider->SetSamplesZ(n);
  collider->SetHeights(std::move(heights));
  PlaceProps();
}
