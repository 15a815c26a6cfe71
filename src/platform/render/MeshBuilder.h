#pragma once
// Vertices and triangles of the built-in meshes, made on the CPU once and uploaded by the
// mesh cache. Sizes: cube 1 on each side; sphere diameter 1; cylinder and capsule diameter 1,
// height 2; plane 10 × 10 on the xz plane facing up; torus 1 across with a tube 0.2 thick;
// cone diameter 1, height 1. All centred on the object's origin.
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/MeshRenderer.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  // Alpha 1: the renderer's colour tints this part (a livery); alpha 0: the part keeps its
  // own colour (glass, tyres, markings).
  Color color = Color::White();
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

// Round ones go around in `segments` steps (the sphere in half as many bands).
MeshData BuildBuiltinMesh(BuiltinMesh mesh, int segments = 32);
// The built-in sphere with fewer or more bands (`rings` from pole to pole, `segments` around).
MeshData BuildSphere(int rings, int segments);
// A 1 × 1 square on the xy plane facing −z (toward a camera looking along +z): sprites.
MeshData BuildQuad();
// A 1 × 1 square on the xz plane from the origin to (1, 0, 1), facing up: a corner and a size
// place it exactly, so squares placed side by side meet without slits.
MeshData BuildSheet();
// The heightfield of a terrain renderer: resolution × resolution samples spread over
// terrainSize around the origin; a flat field when the samples do not match the resolution.
// The samples x0..x1, z0..z1 (inclusive) only: a piece of the field, placed as in the whole.
// With a step above 1, every step-th sample (and the piece's last) for a coarser stand-in
// seen from afar, with a skirt around its rim that hides the slits along finer neighbours.
MeshData BuildTerrain(const MeshRenderer& terrain, int x0, int z0, int x1, int z1, int step = 1);
// Whether every triangle has one normal at all three corners, so lighting it per face is
// exactly lighting it per pixel.
bool IsFaceted(const MeshData& mesh);
