#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace {
// A point of a profile turned about the y axis: its distance from the axis, its height and
// its normal in the (r, y) plane.
struct ProfilePoint {
  float r, y, nr, ny;
};

// Turns each strip of the profile about the y axis; points next to each other in a strip are
// joined by a band of triangles. Where a band meets the axis (a cap's centre, a pole, a cone's
// tip) half its triangles fold to nothing: they are left out, as the rasteriser would still
// transform and set up each of them.
void Lathe(MeshData& out, std::initializer_list<std::vector<ProfilePoint>> strips, int segments) {
  auto onAxis = [](const ProfilePoint& p) { return std::fabs(p.r) < 1e-6f; };
  for (const auto& strip : strips) {
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (const ProfilePoint& p : strip)
      for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        out.vertices.push_back({{p.r * c, p.y, p.r * sn}, Vector3{p.nr * c, p.ny, p.nr * sn}.Normalized()});
      }
    const uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < strip.size(); ++i)
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = base + i * ring + s, b = a + ring;
        if (!onAxis(strip.begin()[i])) out.indices.insert(out.indices.end(), {a, b, a + 1});
        if (!onAxis(strip.begin()[i + 1])) out.indices.insert(out.indices.end(), {a + 1, b, b + 1});
      }
  }
}

// A semicircle from the bottom pole to the top, of the given radius, centred at height cy;
// `from` and `to` pick a part of it (0 the bottom pole, 1 the top).
std::vector<ProfilePoint> Arc(float radius, float cy, float from, float to, int steps) {
  std::vector<ProfilePoint> pts;
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float a = -Mathf::PI * 0.5f + Mathf::PI * t;
    pts.push_back({radius * std::cos(a), cy + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return pts;
}

MeshData Cube() {
  MeshData m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = Vector3::Cross(n, u);
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
      m.vertices.push_back({(n + u * su + v * sv) * 0.5f, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData Plane(float size) {
  MeshData m;
  const float h = size * 0.5f;
  for (auto [x, z] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}}) m.vertices.push_back({{x, 0, z}, {0, 1, 0}});
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshData Torus(int segments) {
  MeshData m;
  constexpr float kRing = 0.4f, kTube = 0.1f;
  // Round the tube in half as many steps as round the ring.
  const int tube = std::max(segments / 2, 3);
  std::vector<ProfilePoint> circle;
  for (int i = 0; i <= tube; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(tube);
    circle.push_back({kRing + kTube * std::cos(a), kTube * std::sin(a), std::cos(a), std::sin(a)});
  }
  Lathe(m, {circle}, segments);
  return m;
}
}  // namespace

MeshData BuildBuiltinMesh(BuiltinMesh mesh, int segments) {
  MeshData m;
  switch (mesh) {
    case BuiltinMesh::Cube: return Cube();
    case BuiltinMesh::Plane: return Plane(10);
    case BuiltinMesh::Torus: return Torus(segments);
    case BuiltinMesh::Sphere: return BuildSphere(std::max(segments / 2, 2), segments);
    case BuiltinMesh::Capsule:
      Lathe(m, {Arc(0.5f, -0.5f, 0, 0.5f, 8), {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, Arc(0.5f, 0.5f, 0.5f, 1, 8)}, segments);
      break;
    case BuiltinMesh::Cylinder:
      Lathe(m, {{{0, -1, 0, -1}, {0.5f, -1, 0, -1}}, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}}, segments);
      break;
    case BuiltinMesh::Cone: {
      // The side leans by atan(0.5): its normal points out and up.
      const Vector2 n = Vector2{1, 0.5f}.Normalized();
      Lathe(m, {{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, {{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}}}, segments);
      break;
    }
    case BuiltinMesh::Terrain: return Plane(1);  // a terrain without its renderer: see BuildTerrain
  }
  return m;
}

MeshData BuildSphere(int rings, int segments) {
  MeshData m;
  Lathe(m, {Arc(0.5f, 0, 0, 1, rings)}, segments);
  return m;
}

MeshData BuildQuad() {
  MeshData m;
  for (auto [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
    m.vertices.push_back({{x, y, 0}, {0, 0, -1}});
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshData BuildSheet() {
  MeshData m;
  for (auto [x, z] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) m.vertices.push_back({{x, 0, z}, {0, 1, 0}});
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshData BuildTerrain(const MeshRenderer& t, int x0, int z0, int x1, int z1, int step) {
  const Vector3 size = t.terrainSize;
  const int n = t.heightfieldResolution;
  if (n < 2 || t.heights.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) {
    MeshData m = Plane(1);
    for (MeshVertex& v : m.vertices) v.position = Vector3::Scale(v.position, {size.x, 1, size.z});
    return m;
  }
  step = std::max(step, 1);
  x0 = std::clamp(x0, 0, n - 1), z0 = std::clamp(z0, 0, n - 1);
  x1 = std::clamp(x1, x0, n - 1), z1 = std::clamp(z1, z0, n - 1);
  MeshData m;
  const float cx = size.x / static_cast<float>(n - 1), cz = size.z / static_cast<float>(n - 1);
  auto h = [&](int ix, int iz) { return t.HeightAt(std::clamp(ix, 0, n - 1), std::clamp(iz, 0, n - 1)); };
  // Every step-th sample, and always the last, so the piece ends where its neighbour begins.
  std::vector<int> xs, zs;
  for (int ix = x0; ix < x1; ix += step) xs.push_back(ix);
  xs.push_back(x1);
  for (int iz = z0; iz < z1; iz += step) zs.push_back(iz);
  zs.push_back(z1);
  auto vertex = [&](int ix, int iz, float drop) -> MeshVertex {
    // Slopes from the neighbours on each side (one-sided at the field's edges), so pieces
    // of one field meet without a seam.
    const float dx = (h(ix + 1, iz) - h(ix - 1, iz)) / (cx * static_cast<float>(std::min(ix + 1, n - 1) - std::max(ix - 1, 0)));
    const float dz = (h(ix, iz + 1) - h(ix, iz - 1)) / (cz * static_cast<float>(std::min(iz + 1, n - 1) - std::max(iz - 1, 0)));
    return {{-size.x * 0.5f + cx * static_cast<float>(ix), h(ix, iz) - drop, -size.z * 0.5f + cz * static_cast<float>(iz)},
            Vector3{-dx, 1, -dz}.Normalized()};
  };
  const uint32_t uw = static_cast<uint32_t>(xs.size()), rows = static_cast<uint32_t>(zs.size() - 1);
  m.vertices.reserve(static_cast<size_t>(uw) * zs.size());
  for (int iz : zs)
    for (int ix : xs) m.vertices.push_back(vertex(ix, iz, 0));
  m.indices.reserve(static_cast<size_t>(uw - 1) * rows * 6);
  for (uint32_t iz = 0; iz < rows; ++iz)
    for (uint32_t ix = 0; ix + 1 < uw; ++ix) {
      const uint32_t a = iz * uw + ix, b = a + uw;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  if (step == 1) return m;
  // A coarser piece skips samples its finer neighbour keeps: a skirt hangs from its rim,
  // deep enough to fill the slits where the two disagree, facing out.
  float drop = 0.5f;
  auto rim = [&](const std::vector<int>& along, auto height) {
    for (size_t i = 0; i + 1 < along.size(); ++i)
      for (int k = along[i] + 1; k < along[i + 1]; ++k) {
        const float f = static_cast<float>(k - along[i]) / static_cast<float>(along[i + 1] - along[i]);
        const float straight = height(along[i]) + (height(along[i + 1]) - height(along[i])) * f;
        drop = std::max(drop, std::fabs(height(k) - straight) + 0.5f);
      }
  };
  rim(xs, [&](int ix) { return h(ix, z0); });
  rim(xs, [&](int ix) { return h(ix, z1); });
  rim(zs, [&](int iz) { return h(x0, iz); });
  rim(zs, [&](int iz) { return h(x1, iz); });
  const Vector3 middle = (m.vertices.front().position + m.vertices.back().position) * 0.5f;
  auto skirt = [&](int ax, int az, int bx, int bz) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(vertex(ax, az, 0));
    m.vertices.push_back(vertex(bx, bz, 0));
    m.vertices.push_back(vertex(ax, az, drop));
    m.vertices.push_back(vertex(bx, bz, drop));
    const Vector3 p = m.vertices[base].position, q = m.vertices[base + 1].position, r = m.vertices[base + 2].position;
    const Vector3 out{(p.x + q.x) * 0.5f - middle.x, 0, (p.z + q.z) * 0.5f - middle.z};
    // Front faces wind so that (b − a) × (c − a) points to their outside.
    const bool flip = Vector3::Dot(Vector3::Cross(q - p, r - p), out) < 0;
    if (flip) m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    else m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  };
  for (size_t i = 0; i + 1 < xs.size(); ++i) skirt(xs[i], z0, xs[i + 1], z0), skirt(xs[i], z1, xs[i + 1], z1);
  for (size_t i = 0; i + 1 < zs.size(); ++i) skirt(x0, zs[i], x0, zs[i + 1]), skirt(x1, zs[i], x1, zs[i + 1]);
  return m;
}

bool IsFaceted(const MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 n = m.vertices[m.indices[i]].normal;
    for (size_t k = 1; k < 3; ++k)
      if (Vector3::Distance(m.vertices[m.indices[i + k]].normal, n) > 1e-4f) return false;
  }
  return true;
}
