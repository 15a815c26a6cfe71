#include "platform/render/Model.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/Reflection.h"
#include "platform/render/Matrix4.h"

namespace {
// Colours as hex; `livery` parts take the renderer's colour, the rest keep theirs.
Color Hex(uint32_t rgb, bool livery = false) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, livery ? 1.0f : 0.0f};
}
const Color kLivery{1, 1, 1, 1};
const Color kGlass = Hex(0x1E3550);
const Color kDark = Hex(0x23262B);
const Color kMetal = Hex(0x7A8088);
const Color kTyre = Hex(0x1A1A1A);

// Adds unit primitives (the built-in meshes) placed by position, turn and size.
struct Builder {
  MeshData out;
  void Add(BuiltinMesh kind, Vector3 pos, Vector3 size, Color c, Vector3 euler = {}, int segments = 32) {
    Add(BuildBuiltinMesh(kind, segments), Matrix4::TRS(pos, Quaternion::Euler(euler), size), c);
  }
  void Add(const MeshData& part, const Matrix4& m, Color c) {
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // Normals by the inverse transpose: the columns' cross products.
    const Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    const Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
    for (const MeshVertex& v : part.vertices) {
      const Vector3 n = n0 * v.normal.x + n1 * v.normal.y + n2 * v.normal.z;
      out.vertices.push_back({m.MultiplyPoint(v.position), n.Normalized(), c});
    }
    for (uint32_t i : part.indices) out.indices.push_back(base + i);
  }
  void Box(Vector3 pos, Vector3 size, Color c, Vector3 euler = {}) { Add(BuiltinMesh::Cube, pos, size, c, euler); }
  void Ball(Vector3 pos, Vector3 radii, Color c, Vector3 euler = {}, int segments = 32) {
    Add(BuiltinMesh::Sphere, pos, radii * 2, c, euler, segments);
  }
  // A ball of few facets, for props seen by the hundred.
  void Lump(Vector3 pos, Vector3 radii, Color c, int rings = 5, int segments = 9) {
    Add(BuildSphere(rings, segments), Matrix4::TRS(pos, Quaternion::Identity(), radii * 2), c);
  }
  // A round bar from a to b; a prop seen by the hundred takes few segments.
  void Bar(Vector3 a, Vector3 b, float radius, Color c, int segments = 32) {
    const Vector3 d = b - a;
    const float len = d.Magnitude();
    if (len <= 0) return;
    const Vector3 axis = d / len;
    // The cylinder stands along y: turn y onto the bar.
    const Quaternion q = Quaternion::LookRotation(axis, std::fabs(axis.y) > 0.99f ? Vector3::Forward() : Vector3::Up()) *
                         Quaternion::Euler(90, 0, 0);
    Add(BuildBuiltinMesh(BuiltinMesh::Cylinder, segments), Matrix4::TRS((a + b) * 0.5f, q, {radius * 2, len * 0.5f, radius * 2}), c);
  }
  // A cone-like taper from radius ra at a to rb at b.
  void Taper(Vector3 a, Vector3 b, float ra, float rb, Color c, int segments = 10) {
    const Vector3 d = b - a;
    const float len = d.Magnitude();
    if (len <= 0) return;
    const Vector3 axis = d / len;
    const Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized() : Vector3::Right();
    const Vector3 up = Vector3::Cross(side, axis);
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const float slope = (ra - rb) / len;
    for (int s = 0; s <= segments; ++s) {
      const float t = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 radial = side * std::cos(t) + up * std::sin(t);
      const Vector3 n = (radial + axis * slope).Normalized();
      out.vertices.push_back({a + radial * ra, n, c});
      out.vertices.push_back({b + radial * rb, n, c});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t i = base + s * 2;
      out.indices.insert(out.indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
    // A flat end at a, so the part is closed from every side.
    const uint32_t hub = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({a, -axis, c});
    for (int s = 0; s <= segments; ++s) {
      const float t = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      out.vertices.push_back({a + (side * std::cos(t) + up * std::sin(t)) * ra, -axis, c});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) out.indices.insert(out.indices.end(), {hub, hub + s + 1, hub + s + 2});
    Ball(b, {rb, rb, rb}, c);  // a rounded end
  }
};

// Skids: two rails under the cabin on struts.
void Skids(Builder& b, float x, float y, float z0, float z1) {
  for (float s : {-1.0f, 1.0f}) {
    b.Bar({s * x, y, z0}, {s * x, y, z1}, 0.08f, kDark);
    b.Bar({s * x, y, z1}, {s * x, y + 0.25f, z1 + 0.35f}, 0.08f, kDark);
    b.Bar({s * x, y, z0 + 0.9f}, {s * x * 0.6f, y + 0.9f, z0 + 1.0f}, 0.06f, kDark);
    b.Bar({s * x, y, z1 - 1.2f}, {s * x * 0.6f, y + 0.9f, z1 - 1.3f}, 0.06f, kDark);
  }
}
void Wheel(Builder& b, Vector3 at, float r) {
  b.Add(BuiltinMesh::Cylinder, at, {r * 2, 0.12f, r * 2}, kTyre, {0, 0, 90});
  b.Bar(at, at + Vector3{0, 0.6f, 0}, 0.05f, kMetal);
}

MeshData Scout() {  // light: a bubble canopy, a thin boom, skids
  Builder b;
  b.Ball({0, 0, 0.6f}, {1.1f, 1.1f, 2.1f}, kLivery);
  b.Ball({0, 0.2f, 1.7f}, {0.98f, 0.9f, 1.25f}, kGlass);
  b.Box({0, 1.05f, -0.3f}, {1.0f, 0.55f, 1.8f}, kLivery);
  b.Taper({0, 0.45f, -1.0f}, {0, 0.65f, -6.9f}, 0.38f, 0.14f, kLivery);
  b.Box({0, 1.2f, -6.8f}, {0.12f, 1.5f, 0.8f}, kLivery, {-20, 0, 0});
  b.Box({0, 0.6f, -5.6f}, {2.0f, 0.08f, 0.5f}, kLivery);
  b.Box({0, 0.0f, 0.4f}, {2.25f, 0.18f, 1.5f}, Hex(0xF2F2F2));  // the stripe that tells them apart
  b.Bar({0, 1.2f, 0}, {0, 1.45f, 0}, 0.12f, kDark);
  Skids(b, 1.0f, -1.4f, -1.6f, 2.2f);
  return b.out;
}

MeshData Gunship() {  // narrow, tandem canopy, stub wings with rocket pods
  Builder b;
  b.Ball({0, 0, 0.3f}, {0.8f, 1.0f, 3.7f}, kLivery);
  b.Ball({0, 0.55f, 2.0f}, {0.6f, 0.55f, 0.95f}, kGlass);
  b.Ball({0, 0.78f, 0.7f}, {0.62f, 0.6f, 0.95f}, kGlass);
  b.Ball({0, -0.45f, 3.55f}, {0.35f, 0.35f, 0.35f}, kDark);
  b.Bar({0, -0.9f, 2.6f}, {0, -0.9f, 3.7f}, 0.07f, kDark);
  b.Box({0, -0.1f, -0.2f}, {3.6f, 0.16f, 0.9f}, kLivery);
  for (float s : {-1.0f, 1.0f}) b.Taper({s * 1.6f, -0.4f, -1.0f}, {s * 1.6f, -0.4f, 0.8f}, 0.27f, 0.22f, kDark, 8);
  b.Box({0, 1.0f, -0.4f}, {1.1f, 0.6f, 2.2f}, kLivery);
  b.Taper({0, 0.3f, -2.5f}, {0, 0.6f, -7.0f}, 0.45f, 0.18f, kLivery);
  b.Box({0, 1.1f, -6.85f}, {0.16f, 1.7f, 1.0f}, kLivery, {-15, 0, 0});
  b.Box({0, 0.5f, -6.2f}, {2.4f, 0.1f, 0.6f}, kLivery);
  b.Box({0, -0.3f, 0.3f}, {1.62f, 0.2f, 5.0f}, Hex(0x1C1C1C));  // belly band
  b.Bar({0, 1.3f, 0}, {0, 1.45f, 0}, 0.12f, kDark);
  for (float s : {-1.0f, 1.0f}) Wheel(b, {s * 0.9f, -1.2f, 1.8f}, 0.3f);
  Wheel(b, {0, -0.75f, -6.2f}, 0.2f);
  return b.out;
}

MeshData Transport() {  // bulky cabin, big fin, sponsons
  Builder b;
  b.Box({0, 0, -0.2f}, {2.4f, 2.2f, 5.6f}, kLivery);
  b.Ball({0, -0.05f, 2.6f}, {1.2f, 1.1f, 1.5f}, kLivery);
  b.Box({0, 0.55f, 3.4f}, {1.9f, 0.75f, 0.1f}, kGlass, {-40, 0, 0});
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * 1.05f, 0.45f, 2.6f}, {0.12f, 0.6f, 0.9f}, kGlass, {0, s * 15, 0});
    for (int i = 0; i < 3; ++i) b.Box({s * 1.21f, 0.35f, 1.0f - 1.3f * static_cast<float>(i)}, {0.04f, 0.55f, 0.7f}, kGlass);
    b.Box({s * 1.45f, -0.8f, 0.0f}, {0.6f, 0.8f, 2.6f}, kLivery);
    Wheel(b, {s * 1.45f, -1.35f, 0.0f}, 0.38f);
  }
  b.Box({0, 1.4f, -0.2f}, {1.6f, 0.7f, 2.8f}, kLivery);
  b.Taper({0, 0.6f, -2.8f}, {0, 0.9f, -7.0f}, 0.65f, 0.3f, kLivery);
  b.Box({0, 1.6f, -6.9f}, {0.2f, 2.3f, 1.4f}, kLivery, {-18, 0, 0});
  b.Box({0, 0.9f, -6.1f}, {3.0f, 0.12f, 0.8f}, kLivery);
  b.Box({0, -1.12f, 0.0f}, {2.3f, 0.06f, 5.4f}, Hex(0xE0B000));  // hazard band at the floor
  b.Bar({0, 1.7f, 0}, {0, 1.45f, 0}, 0.15f, kDark);
  Wheel(b, {0, -1.2f, 2.9f}, 0.3f);
  return b.out;
}

MeshData MainRotor(int blades) {
  Builder b;
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {0.55f, 0.15f, 0.55f}, kDark);
  for (int i = 0; i < blades; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
    const Quaternion q = Quaternion::Euler(0, a, 0);
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{2.85f, 0.02f, 0}, q, {5.3f, 0.05f, 0.36f}), Hex(0x2A2D33));
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{5.3f, 0.05f, 0}, q, {0.4f, 0.055f, 0.37f}), Hex(0xE8C000));
  }
  return b.out;
}

MeshData TailRotor() {
  Builder b;
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {0.3f, 0.1f, 0.3f}, kDark, {0, 0, 90});
  for (float s : {-1.0f, 1.0f}) {
    b.Box({0, s * 0.6f, 0}, {0.05f, 1.1f, 0.24f}, Hex(0x2A2D33));
    b.Box({0, s * 1.1f, 0}, {0.06f, 0.14f, 0.25f}, Hex(0xE8C000));
  }
  return b.out;
}

// A thin disc of the blades' sweep; drawn see-through.
MeshData RotorDisc() {
  Builder b;
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {11.2f, 0.01f, 11.2f}, kLivery);
  return b.out;
}

MeshData TankHull() {
  Builder b;
  b.Box({0, 0.1f, 0}, {4.0f, 1.2f, 6.4f}, kLivery);
  b.Box({0, 0.35f, 3.45f}, {4.0f, 0.7f, 1.0f}, kLivery, {35, 0, 0});
  b.Box({0, 0.35f, -3.3f}, {3.8f, 0.9f, 0.5f}, kLivery);
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * 2.4f, -0.45f, 0}, {1.0f, 1.1f, 7.2f}, kTyre);
    b.Box({s * 2.4f, 0.2f, 0}, {1.1f, 0.12f, 7.0f}, kLivery);  // track guards
    for (int i = 0; i < 5; ++i)
      b.Add(BuiltinMesh::Cylinder, {s * 2.95f, -0.5f, -2.8f + 1.4f * static_cast<float>(i)}, {0.9f, 0.06f, 0.9f},
            Hex(0x3A3A36), {0, 0, 90}, 12);
  }
  b.Box({1.3f, 0.8f, -2.4f}, {0.6f, 0.4f, 1.0f}, kDark);  // engine deck
  return b.out;
}

MeshData TankTurret() {
  Builder b;
  b.Ball({0, 0, 0}, {1.6f, 0.6f, 1.8f}, kLivery, {}, 24);
  b.Box({0, 0.15f, -0.2f}, {2.4f, 0.7f, 2.4f}, kLivery);
  b.Add(BuiltinMesh::Cylinder, {0.7f, 0.6f, -0.6f}, {0.6f, 0.15f, 0.6f}, kDark, {}, 12);  // hatch
  b.Bar({-0.8f, 0.5f, -0.9f}, {-0.8f, 2.0f, -1.1f}, 0.03f, kDark, 5);                    // aerial
  return b.out;
}

// Two launch tubes on a cradle, along +z; the launcher object turns it.
MeshData LauncherTubes() {
  Builder b;
  b.Box({0, -0.25f, -0.4f}, {1.2f, 0.3f, 1.2f}, kDark);
  for (float s : {-1.0f, 1.0f}) {
    b.Bar({s * 0.32f, 0, -1.5f}, {s * 0.32f, 0, 1.5f}, 0.26f, kLivery, 16);
    b.Add(BuiltinMesh::Cylinder, {s * 0.32f, 0, 1.5f}, {0.4f, 0.05f, 0.4f}, Hex(0x101010), {90, 0, 0}, 16);
  }
  b.Box({0, 0, -0.2f}, {1.4f, 0.1f, 0.3f}, Hex(0xB03020));  // warning band
  return b.out;
}

// A hoop 1 across in the xz plane (as the torus lies), with marker blocks around it.
MeshData Ring() {
  Builder b;
  MeshData torus = BuildBuiltinMesh(BuiltinMesh::Torus);
  b.Add(torus, Matrix4::TRS({}, Quaternion::Identity(), {1.1f, 0.8f, 1.1f}), kLivery);
  for (int i = 0; i < 8; ++i) {
    const Quaternion q = Quaternion::Euler(0, 45.0f * static_cast<float>(i), 0);
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{0.44f, 0, 0}, q, {0.05f, 0.2f, 0.09f}), Hex(0xFFFFFF));
  }
  return b.out;
}

MeshData Pad() {  // 1 across, lying flat: a concrete disc, a white circle, an H, edge lights
  Builder b;
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {1.0f, 0.02f, 1.0f}, Hex(0x50545A));
  b.Add(BuiltinMesh::Cylinder, {0, 0.005f, 0}, {0.86f, 0.02f, 0.86f}, Hex(0xEEEEEE));
  b.Add(BuiltinMesh::Cylinder, {0, 0.01f, 0}, {0.78f, 0.02f, 0.78f}, Hex(0x50545A));
  for (float s : {-1.0f, 1.0f}) b.Box({s * 0.15f, 0.03f, 0}, {0.08f, 0.01f, 0.45f}, Hex(0xF0C000));
  b.Box({0, 0.03f, 0}, {0.3f, 0.01f, 0.08f}, Hex(0xF0C000));
  for (int i = 0; i < 12; ++i) {
    const Quaternion q = Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0);
    b.Lump(q * Vector3{0.47f, 0.03f, 0}, {0.02f, 0.02f, 0.02f}, Hex(0x40FF70));
  }
  return b.out;
}

// Trees and rocks stand by the hundred. Far off, where one covers a few dozen pixels, a
// plainer stand-in of the same outline is drawn (`detailed` false).
MeshData Pine(bool detailed) {  // 1 m wide base, about 2 m tall; scaled by the scene
  Builder b;
  b.Bar({0, 0, 0}, {0, 0.6f, 0}, 0.08f, Hex(0x5A3E28), detailed ? 6 : 4);
  for (int i = 0; i < 3; ++i) {
    const float y = 0.45f + 0.45f * static_cast<float>(i), r = 0.55f - 0.13f * static_cast<float>(i);
    b.Add(BuiltinMesh::Cone, {0, y + 0.35f, 0}, {r * 2, 0.8f, r * 2}, kLivery, {}, detailed ? 11 : 6);
  }
  return b.out;
}

MeshData RoundTree(bool detailed) {
  Builder b;
  b.Bar({0, 0, 0}, {0, 0.9f, 0}, 0.09f, Hex(0x5E4430), detailed ? 6 : 4);
  const int rings = detailed ? 5 : 3, segments = detailed ? 9 : 6;
  b.Lump({0, 1.2f, 0}, {0.6f, 0.55f, 0.6f}, kLivery, rings, segments);
  b.Lump({0.3f, 1.0f, 0.15f}, {0.38f, 0.35f, 0.38f}, kLivery, rings, segments);
  b.Lump({-0.25f, 1.05f, -0.2f}, {0.4f, 0.36f, 0.4f}, kLivery, rings, segments);
  return b.out;
}

// A lumpy stone: a sphere pushed in and out by a fixed pattern, faceted.
MeshData Rock(bool detailed) {
  MeshData s = detailed ? BuildSphere(6, 10) : BuildSphere(4, 6);  // faceted: a few dozen faces are a stone
  MeshData out;
  for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) {
      const Vector3 v = s.vertices[s.indices[t + k]].position;
      const float bump = 0.78f + 0.22f * std::sin(v.x * 9.1f + 1.3f) * std::cos(v.z * 7.7f - 0.4f) +
                         0.12f * std::sin(v.y * 13.0f + v.x * 5.0f);
      p[k] = Vector3{v.x, v.y * 0.7f, v.z} * bump;
    }
    const Vector3 cross = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
    if (cross.SqrMagnitude() < 1e-12f) continue;  // the sphere's poles fold to slivers
    const Vector3 n = cross.Normalized();
    for (int k = 0; k < 3; ++k) {
      out.vertices.push_back({p[k], n, kLivery});
      out.indices.push_back(static_cast<uint32_t>(out.vertices.size() - 1));
    }
  }
  return out;
}

// A block 1 × 1 × 1 with windows on its four faces, a roof edge and a door.
MeshData Building() {
  Builder b;
  b.Box({0, 0, 0}, {1, 1, 1}, kLivery);
  b.Box({0, 0.51f, 0}, {1.02f, 0.03f, 1.02f}, Hex(0x555555));
  const Color window = Hex(0x2B3F55);
  for (int face = 0; face < 4; ++face) {
    const Quaternion q = Quaternion::Euler(0, 90.0f * static_cast<float>(face), 0);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        const Vector3 at{-0.33f + 0.22f * static_cast<float>(col), -0.3f + 0.2f * static_cast<float>(row), 0.502f};
        b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * at, q, {0.12f, 0.1f, 0.01f}), window);
      }
  }
  b.Box({0, -0.42f, 0.503f}, {0.16f, 0.16f, 0.01f}, Hex(0x3A2A20));
  return b.out;
}

MeshData Jerrycan() {  // fuel: a red can with a handle
  Builder b;
  b.Box({0, 0, 0}, {0.7f, 1.0f, 0.35f}, Hex(0xC8281E));
  b.Box({0, 0, 0.18f}, {0.5f, 0.7f, 0.02f}, Hex(0xE04838));
  b.Box({-0.1f, 0.58f, 0}, {0.35f, 0.12f, 0.12f}, Hex(0x303030));
  b.Bar({0.22f, 0.5f, 0}, {0.22f, 0.68f, 0}, 0.06f, Hex(0xE0C000));
  return b.out;
}

MeshData AmmoCrate(bool missiles) {  // ammunition: an olive crate with yellow bands
  Builder b;
  b.Box({0, 0, 0}, {1, 0.6f, 0.6f}, Hex(0x4B5320));
  for (float s : {-0.3f, 0.3f}) b.Box({s, 0, 0}, {0.06f, 0.62f, 0.62f}, Hex(0xE0B000));
  if (missiles) {
    b.Bar({-0.45f, 0.45f, 0}, {0.45f, 0.45f, 0}, 0.1f, Hex(0xD0D0D0));
    b.Add(BuiltinMesh::Cone, {0.55f, 0.45f, 0}, {0.2f, 0.2f, 0.2f}, Hex(0xC03020), {0, 0, -90});
  } else {
    for (int i = 0; i < 4; ++i) b.Bar({-0.3f + 0.2f * static_cast<float>(i), 0.3f, 0}, {-0.3f + 0.2f * static_cast<float>(i), 0.55f, 0}, 0.05f, Hex(0xD4A02A));
  }
  return b.out;
}

MeshData Missile() {  // 1 long along z
  Builder b;
  b.Bar({0, 0, -0.45f}, {0, 0, 0.35f}, 0.06f, Hex(0xD8D8D8));
  b.Add(BuiltinMesh::Cone, {0, 0, 0.42f}, {0.12f, 0.16f, 0.12f}, Hex(0xB03020), {90, 0, 0});
  for (int i = 0; i < 4; ++i) {
    const Quaternion q = Quaternion::Euler(0, 0, 90.0f * static_cast<float>(i));
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{0.1f, 0, -0.4f}, q, {0.14f, 0.01f, 0.14f}), Hex(0x505050));
  }
  return b.out;
}

MeshData Tracer() {  // a glowing streak 1 long along z
  Builder b;
  b.Add(BuiltinMesh::Capsule, {0, 0, 0}, {0.05f, 0.25f, 0.05f}, kLivery, {90, 0, 0});
  return b.out;
}

// Pickups are seen from a flying helicopter: three times life size.
MeshData Enlarged(MeshData m, float k) {
  for (MeshVertex& v : m.vertices) v.position = v.position * k;
  return m;
}

const std::map<std::string, std::function<MeshData()>>& Builders() {
  static const std::map<std::string, std::function<MeshData()>> builders = {
      {"heli_scout", Scout},           {"heli_gunship", Gunship},
      {"heli_transport", Transport},   {"rotor_main", [] { return MainRotor(4); }},
      {"rotor_main3", [] { return MainRotor(3); }}, {"rotor_main2", [] { return MainRotor(2); }},
      {"rotor_tail", TailRotor},       {"rotor_disc", RotorDisc},
      {"tank_hull", TankHull},         {"tank_turret", TankTurret},
      {"launcher", LauncherTubes},     {"ring", Ring},
      {"landing_pad", Pad},            {"tree_pine", [] { return Pine(true); }},
      {"tree_round", [] { return RoundTree(true); }}, {"rock", [] { return Rock(true); }},
      {"building", Building},          {"pickup_fuel", [] { return Enlarged(Jerrycan(), 3); }},
      {"pickup_ammo", [] { return Enlarged(AmmoCrate(false), 3); }},
      {"pickup_missile", [] { return Enlarged(AmmoCrate(true), 3); }},
      {"missile", Missile},            {"tracer", Tracer},
  };
  return builders;
}

const std::map<std::string, std::function<MeshData()>>& FarBuilders() {
  static const std::map<std::string, std::function<MeshData()>> builders = {
      {"tree_pine", [] { return Pine(false); }},
      {"tree_round", [] { return RoundTree(false); }},
      {"rock", [] { return Rock(false); }},
  };
  return builders;
}
}  // namespace

std::shared_ptr<Model> Model::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Model>> built;
  if (auto it = built.find(name); it != built.end()) return it->second;
  auto b = Builders().find(name);
  if (b == Builders().end()) return nullptr;
  auto far = FarBuilders().find(name);
  auto m = std::make_shared<Model>(name, b->second(), far == FarBuilders().end() ? MeshData{} : far->second());
  built.emplace(name, m);
  return m;
}

std::vector<std::string> Model::Names() {
  std::vector<std::string> names;
  for (const auto& [name, _] : Builders()) names.push_back(name);
  return names;
}
