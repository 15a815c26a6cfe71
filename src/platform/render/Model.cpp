#include "platform/render/Model.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/render/Matrix4.h"

namespace {
// Colours as hex; `livery` parts take the renderer's colour, the rest keep theirs.
Color Hex(uint32_t rgb, bool livery = false) {
  // 0x1E3550 gives 30, 53 and 80 over 255, about 0.12, 0.21 and 0.31, with alpha 0 unless livery
  // is set.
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
  // A cone-like taper from radius ra at a to rb at b, flat at a; at b rounded, or flat too.
  void Taper(Vector3 a, Vector3 b, float ra, float rb, Color c, int segments = 10, bool rounded = true) {
    const Vector3 d = b - a;
    const float len = d.Magnitude();
    if (len <= 0) return;
    const Vector3 axis = d / len;
    const Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized() : Vector3::Right();
    const Vector3 up = Vector3::Cross(side, axis);
    auto around = [&](int s) {
      const float t = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      return side * std::cos(t) + up * std::sin(t);
    };
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const float slope = (ra - rb) / len;
    for (int s = 0; s <= segments; ++s) {
      const Vector3 radial = around(s);
      const Vector3 n = (radial + axis * slope).Normalized();
      out.vertices.push_back({a + radial * ra, n, c});
      out.vertices.push_back({b + radial * rb, n, c});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t i = base + s * 2;
      out.indices.insert(out.indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
    // Flat ends, so the part is closed from every side.
    auto cap = [&](Vector3 at, float r, Vector3 n, bool flip) {
      const uint32_t hub = static_cast<uint32_t>(out.vertices.size());
      out.vertices.push_back({at, n, c});
      for (int s = 0; s <= segments; ++s) out.vertices.push_back({at + around(s) * r, n, c});
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        flip ? out.indices.insert(out.indices.end(), {hub, hub + s + 2, hub + s + 1})
             : out.indices.insert(out.indices.end(), {hub, hub + s + 1, hub + s + 2});
    };
    cap(a, ra, -axis, false);
    if (rounded) Ball(b, {rb, rb, rb}, c);
    else cap(b, rb, axis, true);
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
  // The turn about z lays the axle along x. The cylinder is 2 high, so 0.12 makes a tyre 0.24
  // wide.
  b.Add(BuiltinMesh::Cylinder, at, {r * 2, 0.12f, r * 2}, kTyre, {0, 0, 90});
  b.Bar(at, at + Vector3{0, 0.6f, 0}, 0.05f, kMetal);
}

MeshData Scout() {  // light: a bubble canopy, a thin boom, skids
  Builder b;
  b.Ball({0, 0, 0.6f}, {1.1f, 1.1f, 2.1f}, kLivery);
  // Glass shows only where it leaves the body: the canopy reaches z = 2.95, the body 2.7.
  b.Ball({0, 0.2f, 1.7f}, {0.98f, 0.9f, 1.25f}, kGlass);
  b.Box({0, 1.05f, -0.3f}, {1.0f, 0.55f, 1.8f}, kLivery);
  b.Taper({0, 0.45f, -1.0f}, {0, 0.65f, -6.9f}, 0.38f, 0.14f, kLivery);
  b.Box({0, 1.2f, -6.8f}, {0.12f, 1.5f, 0.8f}, kLivery, {-20, 0, 0});
  b.Box({0, 0.6f, -5.6f}, {2.0f, 0.08f, 0.5f}, kLivery);
  // 2.25 wide against a body 2.2 across, so it stands out at the sides.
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
  // The pods' tops reach into the underside of the wing at y = −0.18, which joins them to it.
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
    // Windows at z = 1.0, −0.3 and −1.6. Their outer faces lie at x = 1.23, just proud of the
    // cabin side at 1.2.
    for (int i = 0; i < 3; ++i) b.Box({s * 1.21f, 0.35f, 1.0f - 1.3f * static_cast<float>(i)}, {0.04f, 0.55f, 0.7f}, kGlass);
    b.Box({s * 1.45f, -0.8f, 0.0f}, {0.6f, 0.8f, 2.6f}, kLivery);
    Wheel(b, {s * 1.45f, -1.35f, 0.0f}, 0.38f);
  }
  b.Box({0, 1.4f, -0.2f}, {1.6f, 0.7f, 2.8f}, kLivery);
  b.Taper({0, 0.6f, -2.8f}, {0, 0.9f, -7.0f}, 0.65f, 0.3f, kLivery);
  b.Box({0, 1.6f, -6.9f}, {0.2f, 2.3f, 1.4f}, kLivery, {-18, 0, 0});
  b.Box({0, 0.9f, -6.1f}, {3.0f, 0.12f, 0.8f}, kLivery);
  // Hangs 0.05 below the cabin floor but is narrower than the cabin, so it shows from beneath.
  b.Box({0, -1.12f, 0.0f}, {2.3f, 0.06f, 5.4f}, Hex(0xE0B000));  // hazard band at the floor
  b.Bar({0, 1.7f, 0}, {0, 1.45f, 0}, 0.15f, kDark);
  Wheel(b, {0, -1.2f, 2.9f}, 0.3f);
  return b.out;
}

// The hub is at the origin and the blades are spread evenly about y: 3 blades stand at 0, 120 and
// 240 degrees.
MeshData MainRotor(int blades) {
  Builder b;
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {0.55f, 0.15f, 0.55f}, kDark);
  for (int i = 0; i < blades; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
    const Quaternion q = Quaternion::Euler(0, a, 0);
    // The blade's centre is turned by q as well as the blade, so it points outward from the hub.
    // It spans radius 0.2 to 5.5, its root inside the hub of radius 0.275.
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{2.85f, 0.02f, 0}, q, {5.3f, 0.05f, 0.36f}), Hex(0x2A2D33));
    // The yellow tip covers radius 5.1 to 5.5 and is slightly thicker and wider than the blade, so
    // the two do not share faces.
    b.Add(BuildBuiltinMesh(BuiltinMesh::Cube), Matrix4::TRS(q * Vector3{5.3f, 0.05f, 0}, q, {0.4f, 0.055f, 0.37f}), Hex(0xE8C000));
  }
  return b.out;
}

// The hub lies along x and the blades stand up and down, so this rotor spins about x, unlike the
// main one.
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
  // Radius 5.6, just beyond the blade ends at 5.5.
  b.Add(BuiltinMesh::Cylinder, {0, 0, 0}, {11.2f, 0.01f, 11.2f}, kLivery);
  return b.out;
}

// Vehicles and rings are seen from afar too: their stand-ins (`detailed` false) take fewer
// segments round each wheel, ball and tube.
MeshData TankHull(bool detailed) {
  Builder b;
  b.Box({0, 0.1f, 0}, {4.0f, 1.2f, 6.4f}, kLivery);
  b.Box({0, 0.35f, 3.45f}, {4.0f, 0.7f, 1.0f}, kLivery, {35, 0, 0});
  b.Box({0, 0.35f, -3.3f}, {3.8f, 0.9f, 0.5f}, kLivery);
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * 2.4f, -0.45f, 0}, {1.0f, 1.1f, 7.2f}, kTyre);
    b.Box({s * 2.4f, 0.2f, 0}, {1.1f, 0.12f, 7.0f}, kLivery);  // track guards
    for (int i = 0; i < 5; ++i)
      b.Add(BuiltinMesh::Cylinder, {s * 2.95f, -0.5f, -2.8f + 1.4f * static_cast<float>(i)}, {0.9f, 0.06f, 0.9f},
            Hex(0x3A3A36), {0, 0, 90}, detailed ? 12 : 6);
  }
  b.Box({1.3f, 0.8f, -2.4f}, {0.6f, 0.4f, 1.0f}, kDark);  // engine deck
  return b.out;
}

MeshData TankTurret(bool detailed) {
  Builder b;
  b.Ball({0, 0, 0}, {1.6f, 0.6f, 1.8f}, kLivery, {}, detailed ? 24 : 10);
  b.Box({0, 0.15f, -0.2f}, {2.4f, 0.7f, 2.4f}, kLivery);
  b.Add(BuiltinMesh::Cylinder, {0.7f, 0.6f, -0.6f}, {0.6f, 0.15f, 0.6f}, kDark, {}, detailed ? 12 : 6);  // hatch
  b.Bar({-0.8f, 0.5f, -0.9f}, {-0.8f, 2.0f, -1.1f}, 0.03f, kDark, detailed ? 5 : 3);                    // aerial
  return b.out;
}

// Two launch tubes on a cradle, along +z; the launcher object turns it.
MeshData LauncherTubes(bool detailed) {
  Builder b;
  b.Box({0, -0.25f, -0.4f}, {1.2f, 0.3f, 1.2f}, kDark);
  const int round = detailed ? 16 : 6;
  for (float s : {-1.0f, 1.0f}) {
    b.Bar({s * 0.32f, 0, -1.5f}, {s * 0.32f, 0, 1.5f}, 0.26f, kLivery, round);
    b.Add(BuiltinMesh::Cylinder, {s * 0.32f, 0, 1.5f}, {0.4f, 0.05f, 0.4f}, Hex(0x101010), {90, 0, 0}, round);
  }
  b.Box({0, 0, -0.2f}, {1.4f, 0.1f, 0.3f}, Hex(0xB03020));  // warning band
  return b.out;
}

// A hoop 1 across in the xz plane (as the torus lies), with marker blocks around it.
MeshData Ring(bool detailed) {
  Builder b;
  MeshData torus = BuildBuiltinMesh(BuiltinMesh::Torus, detailed ? 32 : 14);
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

// One flat-shaded triangle, its corners its own, facing along (b − a) × (c − a); a sliver (a
// sphere's pole folded flat) is left out.
void Facet(MeshData& out, Vector3 a, Vector3 b, Vector3 c, Color color) {
  const Vector3 cross = Vector3::Cross(b - a, c - a);
  if (cross.SqrMagnitude() < 1e-12f) return;
  const Vector3 n = cross.Normalized();
  for (const Vector3& q : {a, b, c}) {
    out.vertices.push_back({q, n, color});
    out.indices.push_back(static_cast<uint32_t>(out.vertices.size() - 1));
  }
}

// A flat four-cornered face of two facets, a–b–c and a–c–d: the corners in turn round it.
void Panel(MeshData& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  Facet(out, a, b, c, color);
  Facet(out, a, c, d, color);
}

// A sphere of rings × segments with each corner moved by `shape`, faceted.
template <typename Shape>
MeshData FacetedSphere(int rings, int segments, Shape shape) {
  const MeshData s = BuildSphere(rings, segments);
  MeshData out;
  auto at = [&](size_t i) { return shape(s.vertices[s.indices[i]].position); };
  for (size_t t = 0; t + 2 < s.indices.size(); t += 3) Facet(out, at(t), at(t + 1), at(t + 2), kLivery);
  return out;
}

// A lumpy stone: a sphere pushed in and out by a fixed pattern, faceted (a few dozen faces
// are a stone).
MeshData Rock(bool detailed) {
  return FacetedSphere(detailed ? 6 : 4, detailed ? 10 : 6, [](Vector3 v) {
    const float bump = 0.78f + 0.22f * std::sin(v.x * 9.1f + 1.3f) * std::cos(v.z * 7.7f - 0.4f) +
                       0.12f * std::sin(v.y * 13.0f + v.x * 5.0f);
    return Vector3{v.x, v.y * 0.7f, v.z} * bump;
  });
}

// Scene data makes boulders and crowns of trees from a sphere scaled into their collider's
// box: these fill that sphere the same way, faceted. A boulder's lower half keeps the sphere's
// round so it still meets the ground; its top is knocked flat in places.
MeshData Boulder(bool detailed) {
  return FacetedSphere(detailed ? 6 : 4, detailed ? 11 : 7, [](Vector3 v) {
    const float bump = 0.88f + 0.08f * std::sin(v.x * 8.3f + 0.7f) * std::cos(v.z * 6.9f - 1.1f) +
                       0.04f * std::sin(v.y * 11.0f + v.z * 4.0f);
    return v.y < 0 ? Vector3{v.x * bump, v.y, v.z * bump} : v * bump;
  });
}

MeshData Crown(bool detailed) {
  Builder b;
  const int rings = detailed ? 5 : 3, segments = detailed ? 9 : 6;
  b.Lump({0, 0.08f, 0}, {0.4f, 0.4f, 0.4f}, kLivery, rings, segments);
  b.Lump({0.2f, -0.12f, 0.12f}, {0.28f, 0.3f, 0.28f}, kLivery, rings, segments);
  b.Lump({-0.19f, -0.1f, -0.14f}, {0.3f, 0.32f, 0.3f}, kLivery, rings, segments);
  b.Lump({0.02f, -0.16f, -0.22f}, {0.24f, 0.26f, 0.24f}, kLivery, rings, segments);
  return b.out;
}

// A fixed pattern in 0..1 from two numbers: the rock's dents and shades.
float Pattern(float a, float b) {
  const float h = std::sin(a * 127.1f + b * 311.7f) * 43758.5453f;
  return h - std::floor(h);
}
// A line's smooth wander in [0, 1): Pattern's values at whole steps of t, eased between.
float Bends(float t, float seed) {
  const float i = std::floor(t), f = t - i, ease = f * f * (3 - 2 * f);
  const float a = Pattern(i, seed);
  return a + (Pattern(i + 1, seed) - a) * ease;
}

// A cliff of rock in a unit box, as scene data scales a box into a canyon's wall: each side
// broken into facets that sink up to a twentieth into the box (its edges stay on the box's,
// so the sides meet and nothing stands out of the collider), in bands of lighter and darker
// stone by height.
MeshData Cliff() {
  constexpr int kCells = 8;
  MeshData out;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = Vector3::Cross(n, u);
    auto corner = [&](int i, int j) {
      const float su = -1 + 2 * static_cast<float>(i) / kCells, sv = -1 + 2 * static_cast<float>(j) / kCells;
      const bool rim = i == 0 || j == 0 || i == kCells || j == kCells;
      const Vector3 p = (n + u * su + v * sv) * 0.5f;
      const float sink = rim ? 0 : 0.05f * Pattern(p.x + p.y * 3.1f, p.z * 1.7f - p.y);
      return p - n * sink;
    };
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        const Vector3 c00 = corner(i, j), c10 = corner(i + 1, j), c11 = corner(i + 1, j + 1), c01 = corner(i, j + 1);
        for (const auto& [a, b, c] : {std::array<Vector3, 3>{c00, c10, c11}, std::array<Vector3, 3>{c00, c11, c01}}) {
          const float band = std::floor(((a.y + b.y + c.y) / 3 + 0.5f) * 11);
          const float shade = 0.8f + 0.2f * Pattern(band, 0.37f) + 0.05f * Pattern(a.x + c.z, b.y);
          Facet(out, a, b, c, Color{shade, shade * 0.98f, shade * 0.95f, 1});
        }
      }
  }
  return out;
}

// Buildings are laid out in metres for the size they are made for, then divided by `unit`:
// the block's own size for one the scene scales from a unit cube (its windows keep their shape
// at that size), ones for one drawn at life size. Walls take the renderer's colour.
const Color kTrim = Hex(0xD9D3C5);    // ledges, frames, copings
const Color kPlinth = Hex(0x6B6660);  // the concrete at the foot
const Color kPane = Hex(0x24374C);
const Color kRoofTar = Hex(0x3C3D40);
const Color kSteel = Hex(0x8C9299);

struct Facade {
  Builder b;
  Vector3 size;  // metres; centred on the origin, the ground at -size.y / 2
  Vector3 unit;

  void Box(Vector3 centre, Vector3 dims, Color c) {
    const Vector3 inv{1 / unit.x, 1 / unit.y, 1 / unit.z};
    b.Box(Vector3::Scale(centre, inv), Vector3::Scale(dims, inv), c);
  }
  float Ground() const { return -size.y * 0.5f; }
  // A slab on a wall (faces 0 and 2 look along +z and -z, 1 and 3 along +x and -x): `x` from
  // the wall's middle, `y` its bottom above the ground, standing `proud` out of the wall (its
  // back sunk a little into it).
  void OnWall(int face, float x, float y, float w, float h, float proud, Color c) {
    const float depth = proud + 0.05f, out = (face % 2 == 0 ? size.z : size.x) * 0.5f + proud - depth * 0.5f;
    const float cy = Ground() + y + h * 0.5f;
    switch (face) {
      case 0: Box({x, cy, out}, {w, h, depth}, c); break;
      case 1: Box({out, cy, -x}, {depth, h, w}, c); break;
      case 2: Box({-x, cy, -out}, {w, h, depth}, c); break;
      default: Box({-out, cy, x}, {depth, h, w}, c); break;
    }
  }
  // A pane in a light frame that stands out past it: reads as a window from far and near.
  void Window(int face, float x, float y, float w, float h) {
    OnWall(face, x, y - 0.15f, w + 0.3f, h + 0.3f, 0.06f, kTrim);
    OnWall(face, x, y, w, h, 0.1f, kPane);
  }
  void Door(int face, float x, float w, float h, Color leaf) {
    OnWall(face, x, 0, w + 0.4f, h + 0.2f, 0.08f, kTrim);
    OnWall(face, x, 0, w, h, 0.12f, leaf);
  }
  // A band around all four walls at height y: a plinth, a floor ledge.
  void Band(float y, float h, float proud, Color c) {
    Box({0, Ground() + y + h * 0.5f, 0}, {size.x + 2 * proud, h, size.z + 2 * proud}, c);
  }
  // A low wall `h` high around the roof's edge, the roof (under it, at the block's top) tarred.
  void Parapet(float h, float thick) {
    const float top = size.y * 0.5f, cy = top - (h + 0.1f) * 0.5f;
    Box({0, top - h + 0.03f, 0}, {size.x - 2 * thick, 0.06f, size.z - 2 * thick}, kRoofTar);
    for (float s : {-1.0f, 1.0f}) {
      Box({0, cy, s * (size.z * 0.5f - thick * 0.5f + 0.05f)}, {size.x + 0.1f, h + 0.1f, thick}, kTrim);
      Box({s * (size.x * 0.5f - thick * 0.5f + 0.05f), cy, 0}, {thick, h + 0.1f, size.z - 2 * thick}, kTrim);
    }
  }
};

// A town block of four floors, made for 12 × 15 × 12 m: shop windows and a door at the foot,
// rows of framed windows above, floor ledges, a parapet, a stair house and an air unit on top.
MeshData Building() {
  Facade f{{}, {12, 15, 12}, {12, 15, 12}};
  const float roof = 0.7f;  // the roof lies this far under the parapet's top
  f.Box({0, -roof * 0.5f, 0}, {f.size.x, f.size.y - roof, f.size.z}, kLivery);
  f.Band(0, 0.9f, 0.12f, kPlinth);
  f.Parapet(roof, 0.35f);
  constexpr float kGround = 4.2f, kFloor = 3.3f;
  for (int floor = 1; floor < 4; ++floor) f.Band(kGround + kFloor * static_cast<float>(floor - 1) - 0.2f, 0.22f, 0.14f, kTrim);
  for (int face = 0; face < 4; ++face) {
    for (int floor = 1; floor < 4; ++floor)
      for (int col = 0; col < 4; ++col)
        f.Window(face, -4.2f + 2.8f * static_cast<float>(col), kGround + kFloor * static_cast<float>(floor - 1) + 0.7f, 1.3f, 1.7f);
    if (face == 0) {  // the street side: the door between two shop windows
      f.Door(0, 0, 1.5f, 2.6f, Hex(0x4A3222));
      f.OnWall(0, 0, 2.9f, 2.8f, 0.18f, 0.9f, kPlinth);  // a canopy over the door
      for (float s : {-1.0f, 1.0f}) f.Window(0, s * 3.6f, 1.2f, 3.0f, 2.2f);
    } else {
      for (float s : {-1.0f, 1.0f}) f.Window(face, s * 2.8f, 1.3f, 2.0f, 2.0f);
    }
  }
  const float roofY = f.size.y * 0.5f - roof;
  f.Box({-3.0f, roofY + 1.3f, -2.5f}, {3.0f, 2.6f, 3.2f}, kLivery);        // the stair house
  f.Box({-3.0f, roofY + 1.05f, -0.85f}, {1.0f, 2.1f, 0.1f}, Hex(0x4A3222)); // and its door
  f.Box({3.0f, roofY + 0.55f, 2.5f}, {2.2f, 1.1f, 1.6f}, kSteel);          // an air unit
  f.Box({3.0f, roofY + 1.14f, 2.5f}, {1.2f, 0.08f, 1.2f}, kDark);           // its fan
  return f.b.out;
}

// A depot shed at life size, 6 m every way (the scene lays its own roof slab on top): a
// roller door at the front, a door at the back, high windows on the sides, corner posts.
MeshData Depot() {
  Facade f{{}, {6, 6, 6}, {1, 1, 1}};
  f.Box({}, f.size, kLivery);
  f.Band(0, 0.5f, 0.08f, kPlinth);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) f.Box({sx * 2.96f, 0, sz * 2.96f}, {0.32f, 6.0f, 0.32f}, Hex(0x5A4630));
  f.OnWall(0, 0, 0, 3.6f, 3.9f, 0.06f, kDark);                 // the roller door's frame
  f.OnWall(0, 0, 0, 3.2f, 3.6f, 0.1f, kSteel);
  for (int i = 1; i < 4; ++i) f.OnWall(0, 0, 0.9f * static_cast<float>(i), 3.2f, 0.06f, 0.13f, Hex(0x6A7078));
  f.OnWall(0, 0, 4.2f, 0.5f, 0.25f, 0.25f, Hex(0xFFE9A8));     // a lamp over it
  f.Door(2, 1.4f, 1.0f, 2.1f, Hex(0x3E5A3A));
  f.OnWall(2, 1.4f, 2.45f, 1.6f, 0.12f, 0.6f, kDark);           // a hood over the door
  f.Window(2, -1.2f, 3.4f, 1.2f, 0.8f);
  for (int face : {1, 3})
    for (float s : {-1.0f, 1.0f}) f.Window(face, s * 1.3f, 3.6f, 1.3f, 0.8f);
  f.OnWall(1, 0, 1.2f, 0.7f, 0.7f, 0.12f, kDark);               // a vent
  return f.b.out;
}

// A factory hall, made for 50 × 20 × 60 m (the scene lays its roof slab on top): pilasters
// down the long walls with a band of glazing between them, two roller doors in each end,
// a small door between them, air units standing on the roof slab.
MeshData Hall() {
  Facade f{{}, {50, 20, 60}, {50, 20, 60}};
  f.Box({}, f.size, kLivery);
  f.Band(0, 1.2f, 0.15f, kPlinth);
  f.Band(19.2f, 0.8f, 0.2f, kTrim);  // the eaves under the roof slab
  for (int face : {1, 3}) {  // the long walls: five bays of glazing between pilasters
    for (int i = 0; i <= 5; ++i) f.OnWall(face, -30.0f + 12.0f * static_cast<float>(i), 0, 1.0f, 19.2f, 0.35f, kTrim);
    for (int i = 0; i < 5; ++i) f.Window(face, -24.0f + 12.0f * static_cast<float>(i), 12.0f, 9.0f, 4.5f);
  }
  for (int face : {0, 2}) {  // the ends: a roller door either side, a small door between
    for (float x : {-25.0f, -4.0f, 4.0f, 25.0f}) f.OnWall(face, x, 0, 1.0f, 19.2f, 0.35f, kTrim);
    for (float s : {-1.0f, 1.0f}) {
      f.OnWall(face, s * 14.0f, 0, 10.0f, 10.4f, 0.1f, kDark);
      f.OnWall(face, s * 14.0f, 0, 9.0f, 9.8f, 0.16f, kSteel);
      f.OnWall(face, s * 14.0f, 4.9f, 9.0f, 0.12f, 0.2f, Hex(0x6A7078));
      f.Window(face, s * 14.0f, 13.5f, 9.0f, 3.0f);
    }
    f.Door(face, 0, 1.2f, 2.4f, Hex(0x3E4E66));
  }
  f.Box({-12, 11.6f, 10}, {5, 2.2f, 4}, kSteel);   // on the roof slab (its top at 11 m above the middle)
  f.Box({-12, 12.76f, 10}, {3, 0.1f, 3}, kDark);
  f.Box({10, 11.4f, -14}, {3, 1.8f, 8}, kSteel);
  return f.b.out;
}

// An aircraft hangar, made for 40 × 18 × 45 m: a wall of sliding door leaves at each end under
// a header beam, clerestory windows along the sides, ribs, a parapet and roof vents.
MeshData Hangar() {
  Facade f{{}, {40, 18, 45}, {40, 18, 45}};
  const float roof = 0.9f;
  f.Box({0, -roof * 0.5f, 0}, {f.size.x, f.size.y - roof, f.size.z}, kLivery);
  f.Band(0, 1.0f, 0.12f, kPlinth);
  f.Parapet(roof, 0.5f);
  for (int face : {0, 2}) {
    for (int i = 0; i < 5; ++i)
      f.OnWall(face, -12.8f + 6.4f * static_cast<float>(i), 0.2f, 6.2f, 13.6f, 0.2f + 0.05f * static_cast<float>(i % 2), Hex(0x8A9088));
    f.OnWall(face, 0, 13.8f, 34.0f, 1.6f, 0.4f, kTrim);   // the header beam
    f.OnWall(face, 0, 0, 34.0f, 0.2f, 0.3f, kDark);       // the door track
    f.Window(face, 0, 15.6f, 20.0f, 1.0f);
  }
  for (int face : {1, 3}) {
    for (int i = 0; i < 5; ++i) f.Window(face, -18.0f + 9.0f * static_cast<float>(i), 12.5f, 6.0f, 2.2f);
    for (int i = 0; i < 4; ++i) f.OnWall(face, -13.5f + 9.0f * static_cast<float>(i), 0, 0.8f, 17.1f, 0.3f, kTrim);
  }
  f.Door(1, 9.0f, 1.2f, 2.4f, Hex(0x5A3A2A));
  for (float s : {-1.0f, 1.0f}) f.Box({s * 9.0f, 9.0f - roof + 0.6f, 0}, {2.0f, 1.2f, 2.0f}, kSteel);
  return f.b.out;
}

// The cockpit around the eye, in the cockpit camera's own space (forward +z): a dash top
// along the bottom of the view with a glare shield over the instruments, and the windscreen
// pillars rising from its corners. The canopy's bow is the overlay's.
// The enemy base's wall, for the 140 × 10 × 2 m box scene data scales: concrete between piers
// every ten metres, a coping along its top, a plinth at its foot; nothing stands out of the box.
MeshData BaseWall() {
  Facade f{{}, {140, 10, 2}, {140, 10, 2}};
  f.Box({}, {140, 10, 1.6f}, kLivery);
  f.Box({0, 4.75f, 0}, {140, 0.5f, 2}, kTrim);
  f.Box({0, -4.6f, 0}, {140, 0.8f, 1.8f}, kPlinth);
  for (int i = 0; i < 14; ++i) f.Box({-65.0f + 10.0f * static_cast<float>(i), -0.25f, 0}, {1.0f, 9.5f, 1.9f}, Color{0.8f, 0.8f, 0.8f, 1});
  return f.b.out;
}

// A pipe along x through the unit box scene data scales into a pipeline, with a flange every
// eleventh of its length; the flanges just reach the box's sides.
MeshData Pipe(bool detailed) {
  Builder b;
  const int round = detailed ? 16 : 8;
  b.Bar({-0.5f, 0, 0}, {0.5f, 0, 0}, 0.45f, kLivery, round);
  for (int i = 0; i <= 10; ++i) {
    const float x = -0.5f + 0.01f + 0.098f * static_cast<float>(i);
    b.Bar({x - 0.006f, 0, 0}, {x + 0.006f, 0, 0}, 0.5f, Color{0.75f, 0.75f, 0.75f, 1}, round);
  }
  return b.out;
}

// A mesh laid out for `size` moved into the unit box scene data scales to that size.
MeshData IntoUnitBox(MeshData m, Vector3 size) {
  for (MeshVertex& v : m.vertices) {
    v.position = {v.position.x / size.x, v.position.y / size.y, v.position.z / size.z};
    v.normal = Vector3{v.normal.x * size.x, v.normal.y * size.y, v.normal.z * size.z}.Normalized();
  }
  return m;
}

// A storage tank: a shell with two darker hoops and a shallow cone of a roof, laid out in the
// built-in cylinder's space (a unit across, two high) and drawn in its collider's unit box.
MeshData StorageTank(bool detailed) {
  Builder b;
  const int round = detailed ? 24 : 10;
  b.Add(BuiltinMesh::Cylinder, {0, -0.05f, 0}, {1, 0.95f, 1}, kLivery, {}, round);
  b.Add(BuiltinMesh::Cone, {0, 0.95f, 0}, {1, 0.1f, 1}, Color{0.85f, 0.85f, 0.85f, 1}, {}, round);
  for (float y : {-0.45f, 0.35f}) b.Add(BuiltinMesh::Cylinder, {0, y, 0}, {1.01f, 0.02f, 1.01f}, Color{0.7f, 0.7f, 0.7f, 1}, {}, round);
  return IntoUnitBox(b.out, {1, 2, 1});
}

// Scene data stands these in the unit box of their collider, so the drawing is the solid the
// helicopter meets: a round one keeps within the box's inscribed circle.

// A round stack along y, tapering from its foot to its top, and bands round it standing a
// little proud of its side.
struct Stack {
  float yFoot, yTop, rFoot, rTop;
  int round;
  float RadiusAt(float y) const { return rFoot + (rTop - rFoot) * (y - yFoot) / (yTop - yFoot); }
  void Shaft(Builder& b, Color c) const { b.Taper({0, yFoot, 0}, {0, yTop, 0}, rFoot, rTop, c, round, false); }
  void Band(Builder& b, float y, float h, Color c) const {
    b.Taper({0, y, 0}, {0, y + h, 0}, RadiusAt(y) + 0.006f, RadiusAt(y + h) + 0.006f, c, round, false);
  }
};

// A factory chimney: a brick stack tapering to its top, red, white and red bands under a lip,
// the flue dark.
MeshData Chimney(bool detailed) {
  Builder b;
  const Stack stack{-0.5f, 0.46f, 0.5f, 0.36f, detailed ? 14 : 8};
  stack.Shaft(b, kLivery);
  if (detailed) {
    const Color red = Hex(0xA8322A), white = Hex(0xD8D2C8);
    float y = 0.3f;
    for (const Color& c : {red, white, red}) stack.Band(b, y, 0.045f, c), y += 0.045f;
  }
  const float lip = stack.rTop + 0.03f;
  b.Taper({0, stack.yTop, 0}, {0, 0.5f, 0}, lip, lip, Hex(0x3A3230), stack.round, false);
  b.Add(BuiltinMesh::Cylinder, {0, 0.5f, 0}, {stack.rTop * 1.6f, 0.004f, stack.rTop * 1.6f}, Hex(0x141210), {}, stack.round);
  return b.out;
}

// A lighthouse tower: white, tapering, with three red bands and a gallery round its top; the
// lamp is the scene's own.
MeshData Lighthouse(bool detailed) {
  Builder b;
  const Stack stack{-0.46f, 0.45f, 0.42f, 0.3f, detailed ? 20 : 8};
  const Color iron = Hex(0x2A2C30);
  b.Add(BuiltinMesh::Cylinder, {0, -0.48f, 0}, {1, 0.02f, 1}, kPlinth, {}, stack.round);  // its footing
  stack.Shaft(b, kLivery);
  for (float y : {-0.25f, 0.0f, 0.25f}) stack.Band(b, y, 0.1f, Hex(0xB02A22));
  b.Taper({0, stack.yTop, 0}, {0, stack.yTop + 0.015f, 0}, 0.46f, 0.46f, iron, stack.round, false);  // the gallery's floor
  if (detailed)
    for (int i = 0; i < 12; ++i) {
      const Quaternion q = Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0);
      b.Bar(q * Vector3{0.44f, stack.yTop, 0}, q * Vector3{0.44f, 0.5f, 0}, 0.006f, iron, 4);
    }
  b.Taper({0, 0.49f, 0}, {0, 0.5f, 0}, 0.45f, 0.45f, iron, stack.round, false);  // the rail
  return b.out;
}

// A sea stack: a column of rock, wider at the foot, its sides broken into facets and its top
// uneven.
MeshData SeaStack(bool detailed) {
  const int rings = detailed ? 7 : 4, segments = detailed ? 9 : 6;
  auto corner = [&](int r, int s) {
    const float y = -0.5f + static_cast<float>(r) / static_cast<float>(rings);
    const float t = 2 * Mathf::PI * static_cast<float>(s % segments) / static_cast<float>(segments);
    const float width = 0.5f - 0.07f * (y + 0.5f) - 0.08f * Pattern(static_cast<float>(r), static_cast<float>(s % segments));
    const float top = r == rings ? -0.06f * Pattern(static_cast<float>(s % segments), 3.1f) : 0;
    return Vector3{std::cos(t) * width, y + top, std::sin(t) * width};
  };
  MeshData out;
  auto shade = [&](int r, int s) {
    const float k = 0.82f + 0.18f * Pattern(static_cast<float>(r) * 0.7f, static_cast<float>(s) * 1.3f);
    return Color{k, k * 0.97f, k * 0.93f, 1};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = corner(r, s), b = corner(r, s + 1), c = corner(r + 1, s + 1), d = corner(r + 1, s);
      Panel(out, a, d, c, b, shade(r, s));
    }
  const Vector3 hub{0, 0.5f - 0.02f, 0};
  for (int s = 0; s < segments; ++s) Facet(out, hub, corner(rings, s + 1), corner(rings, s), shade(rings, s));
  return out;
}

// An islet of sand in its collider's unit box: a shore sloping up from the water, darker where
// the sea wets it, to a flat top (where the box's top is, and a skid meets it) with a ragged
// patch of grass in its middle. Its outline wanders a little, so no two sides look turned.
MeshData Islet(bool detailed) {
  const int segments = detailed ? 20 : 10;
  struct Ring {
    float y, radius, wander;
  };
  static constexpr Ring kRings[] = {{-0.5f, 0.5f, 0.035f}, {-0.1f, 0.485f, 0.035f}, {0.28f, 0.445f, 0.03f},
                                    {0.45f, 0.39f, 0.03f},  {0.5f, 0.33f, 0.03f},    {0.5f, 0.25f, 0.09f}};
  constexpr int kRingCount = static_cast<int>(std::size(kRings)), kGrass = kRingCount - 1;
  auto corner = [&](int r, int s) {
    const float t = 2 * Mathf::PI * static_cast<float>(s % segments) / static_cast<float>(segments);
    const float w = kRings[r].radius - kRings[r].wander * Pattern(static_cast<float>(s % segments), static_cast<float>(r) * 0.37f);
    return Vector3{std::cos(t) * w, kRings[r].y, std::sin(t) * w};
  };
  auto sand = [&](int r, int s) {
    const float k = (r == 0 ? 0.74f : 0.9f) + 0.1f * Pattern(static_cast<float>(r) * 0.7f, static_cast<float>(s) * 1.3f);
    return Color{k, k * 0.98f, k * 0.95f, 1};
  };
  MeshData out;
  for (int r = 0; r + 1 < kRingCount; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = corner(r, s), b = corner(r, s + 1), c = corner(r + 1, s + 1), d = corner(r + 1, s);
      Panel(out, a, d, c, b, sand(r, s));
    }
  const Vector3 hub{0, 0.5f, 0};
  for (int s = 0; s < segments; ++s) {
    const float k = Pattern(static_cast<float>(s) * 0.9f, 5.3f);
    Facet(out, hub, corner(kGrass, s + 1), corner(kGrass, s), Hex(k < 0.5f ? 0x5A7A30 : 0x4E6E2A));
  }
  return out;
}

// A concrete pier or gate post: a plinth, a shaft a little narrower with a raised panel on
// each side, a cap.
MeshData Pier() {
  Builder b;
  b.Box({0, -0.47f, 0}, {1, 0.06f, 1}, kPlinth);
  b.Box({0, 0, 0}, {0.9f, 0.9f, 0.9f}, kLivery);
  const Color panel{0.82f, 0.82f, 0.82f, 1};
  b.Box({0, 0.02f, 0}, {0.92f, 0.7f, 0.7f}, panel);
  b.Box({0, 0.02f, 0}, {0.7f, 0.7f, 0.92f}, panel);
  b.Box({0, 0.475f, 0}, {1, 0.05f, 1}, kTrim);
  return b.out;
}

// A wall of sandbags in the box of a pad's wall: six courses of big bags laid in bond round a
// core of packed sand, each course set back a little. Made for 14 × 5 × 1 m; a bag is a ball of
// few facets, whose widest ring reaches 0.87 of its radius.
MeshData Sandbags() {
  Builder b;
  b.Box({}, {13.8f, 4.8f, 0.5f}, Color{0.75f, 0.75f, 0.75f, 1});
  constexpr int kCourses = 6, kBags = 10;
  constexpr float kCourse = 5.0f / kCourses, kBag = 14.0f / kBags, kWidest = 0.866f;
  for (int r = 0; r < kCourses; ++r) {
    const float y = -2.5f + kCourse * (static_cast<float>(r) + 0.5f);
    const float shift = r % 2 ? kBag * 0.5f : 0, depth = 0.5f - 0.015f * static_cast<float>(r);
    for (int i = 0; i <= kBags; ++i) {
      float x0 = -7 + kBag * static_cast<float>(i) - shift, x1 = x0 + kBag;
      x0 = std::max(x0, -7.0f), x1 = std::min(x1, 7.0f);
      if (x1 - x0 < 0.3f) continue;
      const float k = 0.88f + 0.12f * static_cast<float>((i * 7 + r * 3) % 5) / 4;
      b.Lump({(x0 + x1) * 0.5f, y, 0}, {(x1 - x0) * 0.5f / kWidest, kCourse * 0.7f, depth / kWidest}, Color{k, k, k, 1}, 3, 6);
    }
  }
  return IntoUnitBox(b.out, {14, 5, 1});
}

// A road bridge's deck for the 100 × 3 × 10 m box scene data scales: a slab under a dark road
// at the box's top (where a wheel or a skid meets it), pale kerbs, girders along its sides and
// a railing of posts and a rail on each edge, the railing standing above the box.
MeshData BridgeDeck() {
  Facade f{{}, {100, 3, 10}, {100, 3, 10}};
  f.Box({0, -0.075f, 0}, {100, 2.85f, 9.2f}, kLivery);
  f.Box({0, 1.425f, 0}, {100, 0.15f, 7.4f}, kRoofTar);
  for (float s : {-1.0f, 1.0f}) {
    f.Box({0, -0.25f, s * 4.7f}, {100, 2.5f, 0.6f}, Color{0.8f, 0.8f, 0.8f, 1});
    f.Box({0, 1.5f, s * 4.05f}, {100, 0.3f, 0.9f}, kTrim);
    f.Box({0, 2.25f, s * 4.4f}, {100, 0.12f, 0.12f}, kSteel);
    for (int i = 0; i <= 25; ++i) f.Box({-49.8f + 3.984f * static_cast<float>(i), 1.95f, s * 4.4f}, {0.15f, 0.7f, 0.15f}, kSteel);
  }
  return f.b.out;
}

// A steel lattice along y, as on cranes and masts: four corner posts, a ring of struts at
// every bay and a brace across each side of it. Made for 4 × 60 × 4 m.
MeshData Lattice() {
  Builder b;
  constexpr int kBays = 8;
  constexpr float kHalf = 1.85f, kLength = 60, kBay = kLength / kBays;
  const Color steel{0.85f, 0.85f, 0.85f, 1};
  for (float x : {-kHalf, kHalf})
    for (float z : {-kHalf, kHalf}) b.Box({x, 0, z}, {0.3f, kLength, 0.3f}, kLivery);
  for (int i = 0; i <= kBays; ++i) {
    const float y = -kLength / 2 + kBay * static_cast<float>(i), cy = std::clamp(y, -kLength / 2 + 0.1f, kLength / 2 - 0.1f);
    for (float s : {-kHalf, kHalf}) {
      b.Box({0, cy, s}, {2 * kHalf, 0.2f, 0.16f}, kLivery);
      b.Box({s, cy, 0}, {0.16f, 0.2f, 2 * kHalf}, kLivery);
    }
    if (i == kBays) break;
    const float y1 = y + kBay, flip = i % 2 ? -1.0f : 1.0f;
    for (float s : {-kHalf, kHalf}) {
      b.Bar({-kHalf * flip, y, s}, {kHalf * flip, y1, s}, 0.08f, steel, 4);
      b.Bar({s, y, kHalf * flip}, {s, y1, -kHalf * flip}, 0.08f, steel, 4);
    }
  }
  return IntoUnitBox(b.out, {4, kLength, 4});
}

// A round pole in the box of a lamp mast: a base plate, a shaft tapering upward.
MeshData Pole(bool detailed) {
  Builder b;
  const int round = detailed ? 10 : 6;
  b.Box({0, -0.495f, 0}, {1, 0.01f, 1}, kPlinth);
  b.Taper({0, -0.49f, 0}, {0, 0.5f, 0}, 0.32f, 0.2f, kLivery, round, false);
  return b.out;
}

// A road along z in the box of its collider, made for 14 m across: asphalt in the renderer's
// colour, worn in patches, between white edge lines, a dashed centre line, and gravel shoulders
// sloping from the box's top (where a wheel meets it) down to the ground, so no kerb of a box
// shows. The top is one surface laid in strips, the markings in it rather than on it: nothing
// lies on anything to flicker far off. The stand-in has neither markings nor patches.
MeshData Road(bool detailed) {
  struct Strip {
    float x0, x1;  // metres from the middle
    int kind;      // 0 a shoulder, falling outward; 1 asphalt; 2 an edge line; 3 the centre line
  };
  static constexpr Strip kDetailed[] = {{-7, -5.9f, 0}, {-5.9f, -5.6f, 1}, {-5.6f, -5.4f, 2}, {-5.4f, -0.09f, 1},
                                        {-0.09f, 0.09f, 3}, {0.09f, 5.4f, 1}, {5.4f, 5.6f, 2}, {5.6f, 5.9f, 1},
                                        {5.9f, 7, 0}};
  static constexpr Strip kPlain[] = {{-7, -5.9f, 0}, {-5.9f, 5.9f, 1}, {5.9f, 7, 0}};
  const int sections = detailed ? 12 : 1;  // a dash and a gap every two
  const Color gravel = Hex(0x7A7264), line = Hex(0xE8E6DE), dash = Hex(0xE0C050);
  auto strips = [&](auto&& each) {
    if (detailed)
      for (const Strip& s : kDetailed) each(s);
    else
      for (const Strip& s : kPlain) each(s);
  };
  // A strip's top at its two edges: a shoulder falls to the ground on its outer side.
  auto tops = [](const Strip& s) {
    return std::pair{s.kind == 0 && s.x0 < 0 ? -0.5f : 0.5f, s.kind == 0 && s.x0 > 0 ? -0.5f : 0.5f};
  };
  MeshData out;
  // Along its length in sections, for the dashes and the patches of wear; the shoulders and the
  // edge lines run whole.
  for (int k = 0; k < sections; ++k) {
    const float z0 = -0.5f + static_cast<float>(k) / static_cast<float>(sections);
    const float z1 = -0.5f + static_cast<float>(k + 1) / static_cast<float>(sections);
    const float wear = detailed ? 0.9f + 0.1f * Pattern(static_cast<float>(k) * 0.61f, 2.3f) : 1.0f;
    strips([&](const Strip& s) {
      const bool whole = s.kind == 0 || s.kind == 2;
      if (whole && k > 0) return;
      const float a = s.x0 / 14, b = s.x1 / 14, za = z0, zb = whole ? 0.5f : z1;
      const auto [ya, yb] = tops(s);
      Color c{wear, wear, wear, 1};
      if (s.kind == 0) c = gravel;
      if (s.kind == 2) c = line;
      if (s.kind == 3 && k % 2 == 0) c = dash;
      Panel(out, {a, ya, za}, {a, ya, zb}, {b, yb, zb}, {b, yb, za}, c);
    });
  }
  // The two ends, down to the ground.
  for (float z : {-0.5f, 0.5f})
    strips([&](const Strip& s) {
      const float a = s.x0 / 14, b = s.x1 / 14;
      const auto [ya, yb] = tops(s);
      const Color c = s.kind == 0 ? gravel : Color{0.8f, 0.8f, 0.8f, 1};
      const Vector3 p{a, -0.5f, z}, q{b, -0.5f, z}, pt{a, ya, z}, qt{b, yb, z};
      if (z < 0) Panel(out, p, pt, qt, q, c);
      else Panel(out, q, qt, pt, p, c);
    });
  return out;
}

// A road barrier in its unit box, made for 20 × 4 × 1 m: a board of red and white bands
// (red in the renderer's colour) on two legs with feet, a lamp on each end.
MeshData Barrier() {
  Facade f{{}, {20, 4, 1}, {20, 4, 1}};
  constexpr int kBands = 10;
  constexpr float kBand = 18.0f / kBands;
  for (int i = 0; i < kBands; ++i)
    f.Box({-9 + kBand * (static_cast<float>(i) + 0.5f), 0.9f, 0}, {kBand, 1.6f, 0.3f}, i % 2 ? Hex(0xEEEEEE) : kLivery);
  f.Box({0, 0.9f, 0}, {18.2f, 1.7f, 0.2f}, kDark);  // the board's edge and back
  for (float s : {-1.0f, 1.0f}) {
    f.Box({s * 9.4f, -0.2f, 0}, {0.5f, 3.6f, 0.5f}, kMetal);
    f.Box({s * 9.4f, -1.9f, 0}, {1.2f, 0.2f, 1}, kDark);
    f.Box({s * 9.4f, 1.85f, 0}, {0.45f, 0.3f, 0.45f}, Hex(0xF0A020));
  }
  return f.b.out;
}

// A gable roof in its unit box, the ridge along z at the box's top and the eaves at its foot:
// two slopes of tiles in the renderer's colour, in rows of alternate shade, gable ends of
// plaster, and an underside.
MeshData GableRoof() {
  constexpr int kRows = 5;
  MeshData out;
  const Color plaster = Hex(0xCFC6B4), under{0.5f, 0.5f, 0.5f, 1};
  for (float s : {-1.0f, 1.0f})
    for (int r = 0; r < kRows; ++r) {
      const float t0 = static_cast<float>(r) / kRows, t1 = static_cast<float>(r + 1) / kRows;
      const Vector3 a{s * 0.5f * (1 - t0), -0.5f + t0, -0.5f}, b{s * 0.5f * (1 - t1), -0.5f + t1, -0.5f};
      const Vector3 a2{a.x, a.y, 0.5f}, b2{b.x, b.y, 0.5f};
      const float k = r % 2 ? 0.88f : 1.0f;
      const Color c{k, k, k, 1};
      if (s > 0) Panel(out, a, b, b2, a2, c);
      else Panel(out, a, a2, b2, b, c);
    }
  const Vector3 top0{0, 0.5f, -0.5f}, top1{0, 0.5f, 0.5f};
  Facet(out, {-0.5f, -0.5f, -0.5f}, top0, {0.5f, -0.5f, -0.5f}, plaster);
  Facet(out, {0.5f, -0.5f, 0.5f}, top1, {-0.5f, -0.5f, 0.5f}, plaster);
  Panel(out, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, under);
  return out;
}

// A paved floor in its unit box, made for 48 × 72 m: flagstones of 1.5 m in the renderer's
// colour, each a shade of its own, laid flush (no joints to shimmer far off), and plain sides.
MeshData Paving() {
  constexpr int kAcross = 32, kAlong = 48;
  MeshData out;
  for (int j = 0; j < kAlong; ++j)
    for (int i = 0; i < kAcross; ++i) {
      const float x0 = -0.5f + static_cast<float>(i) / kAcross, x1 = x0 + 1.0f / kAcross;
      const float z0 = -0.5f + static_cast<float>(j) / kAlong, z1 = z0 + 1.0f / kAlong;
      const float k = 0.9f + 0.1f * Pattern(static_cast<float>(i) * 0.73f, static_cast<float>(j) * 1.91f);
      const Color c{k, k * 0.99f, k * 0.97f, 1};
      Panel(out, {x0, 0.5f, z0}, {x0, 0.5f, z1}, {x1, 0.5f, z1}, {x1, 0.5f, z0}, c);
    }
  const Color side{0.75f, 0.75f, 0.75f, 1};
  const Vector3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                        {-0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
  for (int s = 0; s < 4; ++s) {  // each side from its lower corners up, facing out
    const Vector3 a = c[s], b = c[(s + 1) % 4], bt = c[4 + (s + 1) % 4], at = c[4 + s];
    Panel(out, a, at, bt, b, side);
  }
  return out;
}

// A wooden crate in its unit box: planks in the renderer's colour set back within a frame of
// darker battens along its twelve edges, with the gaps between planks showing on its sides.
MeshData Crate() {
  Builder b;
  const Color batten{0.68f, 0.66f, 0.64f, 1}, gap{0.45f, 0.44f, 0.43f, 1};
  b.Box({}, {0.9f, 0.9f, 0.9f}, kLivery);
  for (float u : {-0.44f, 0.44f})
    for (float v : {-0.44f, 0.44f}) {
      b.Box({0, u, v}, {1, 0.12f, 0.12f}, batten);
      b.Box({u, 0, v}, {0.12f, 1, 0.12f}, batten);
      b.Box({u, v, 0}, {0.12f, 0.12f, 1}, batten);
    }
  for (float y : {-0.13f, 0.13f}) {
    b.Box({0, y, 0}, {0.78f, 0.025f, 0.92f}, gap);
    b.Box({0, y, 0}, {0.92f, 0.025f, 0.78f}, gap);
  }
  return b.out;
}

// A steel beam across a gate in its unit box, made for 44 × 3 × 6 m: flanges top and bottom,
// a web in the renderer's colour between them, stiffeners every few metres and a band of
// yellow and black along the bottom flange's faces, where a low pass would meet it (flat,
// a hand proud of the faces). The stand-in keeps the flanges and the web.
MeshData GateBeam(bool detailed) {
  Facade f{{}, {44, 3, 6}, {44, 3, 6}};
  for (float y : {-1.3f, 1.3f}) f.Box({0, y, 0}, {44, 0.4f, 6}, kSteel);
  f.Box({0, 0, 0}, {44, 2.2f, 1.2f}, kLivery);
  if (!detailed) return f.b.out;
  constexpr int kStiffeners = 11;
  for (int i = 0; i < kStiffeners; ++i)
    f.Box({-20 + 4.0f * static_cast<float>(i), 0, 0}, {0.3f, 2.2f, 5.6f}, kSteel);
  constexpr int kStripes = 22;
  const float y0 = -1.5f / 3, y1 = -1.1f / 3, face = 3.04f / 6;
  for (int i = 0; i < kStripes; ++i) {
    const float x0 = (-22 + 2.0f * static_cast<float>(i)) / 44, x1 = x0 + 2.0f / 44;
    const Color c = i % 2 ? kDark : Hex(0xE8B020);
    Panel(f.b.out, {x0, y0, face}, {x1, y0, face}, {x1, y1, face}, {x0, y1, face}, c);
    Panel(f.b.out, {x1, y0, -face}, {x0, y0, -face}, {x0, y1, -face}, {x1, y1, -face}, c);
  }
  return f.b.out;
}

// A finish flag in its unit box, made for 6 × 4 × 0.2 m: six by four checks, white in the
// renderer's colour and black, in a thin dark frame.
MeshData FinishFlag() {
  Facade f{{}, {6, 4, 0.2f}, {6, 4, 0.2f}};
  constexpr int kAcross = 6, kDown = 4;
  constexpr float kCheck = 5.8f / kAcross, kRow = 3.8f / kDown;
  for (int j = 0; j < kDown; ++j)
    for (int i = 0; i < kAcross; ++i)
      f.Box({-2.9f + kCheck * (static_cast<float>(i) + 0.5f), -1.9f + kRow * (static_cast<float>(j) + 0.5f), 0},
            {kCheck, kRow, 0.16f}, (i + j) % 2 ? Hex(0x1C1C1E) : kLivery);
  f.Box({0, 0, 0}, {6, 4, 0.12f}, kDark);
  return f.b.out;
}

// A river's bank along z in a unit box, the water on the −x side: a lip of wet mud rising out
// of the water (the box's bottom lies under it), a crest of gravel in the renderer's colour,
// and a slope of drier gravel with tufts of grass down to the box's floor, which scene data
// sets a hand under the ground, so the ground itself takes over along a line. Both edges
// wander, so neither the waterline nor the grass line runs straight.
MeshData RiverBank(bool detailed) {
  const int sections = detailed ? 32 : 8;
  // Across, from the water: x (before wandering) and y of each edge line.
  static constexpr float kX[] = {-0.5f, -0.3f, -0.12f, 0.18f, 0.5f};
  static constexpr float kY[] = {-0.5f, 0.25f, 0.5f, 0.1f, -0.5f};
  constexpr int kLines = static_cast<int>(std::size(kX));
  const Color mud = Hex(0x4A4034), crest{1, 1, 1, 1}, dry{0.92f, 0.9f, 0.84f, 1}, tuft = Hex(0x5A7A30);
  auto at = [&](int line, int k) {
    const float z = -0.5f + static_cast<float>(k) / static_cast<float>(sections);
    // Smooth bends every fourth section, not a new jog at each (seen from above, a jagged
    // edge); the stand-in's sections fall on the bends.
    const float t = static_cast<float>(detailed ? k : k * 4) * 0.25f;
    // The water's edge and the grass line wander most; the crest between them follows.
    const float wander = line == 0 || line == 1 ? 0.14f * Bends(t, 1.7f)
                         : line == kLines - 1   ? 0.12f * Bends(t * 1.4f, 4.1f)
                                                : 0.08f * Bends(t, 1.7f);
    return Vector3{std::min(kX[line] + wander, 0.5f), kY[line], z};
  };
  MeshData out;
  for (int k = 0; k < sections; ++k)
    for (int line = 0; line + 1 < kLines; ++line) {
      const Vector3 a = at(line, k), b = at(line, k + 1), c = at(line + 1, k + 1), d = at(line + 1, k);
      Color col = line == 0 ? mud : line == 1 ? crest : line == 2 ? dry : tuft;
      if (line == 3 && Pattern(static_cast<float>(k) * 0.71f, 9.1f) < 0.45f) col = dry;
      Panel(out, a, b, c, d, col);
    }
  // Its ends shut (the profile is convex: a fan from the water's edge).
  for (int line = 1; line + 1 < kLines; ++line) {
    Facet(out, at(0, 0), at(line, 0), at(line + 1, 0), mud);
    Facet(out, at(0, sections), at(line + 1, sections), at(line, sections), mud);
  }
  return out;
}

// A radar dish on its mast's top, laid out in metres for a 10 × 8 × 10 box: a turntable and a
// post, a dish tipped 30 degrees up with a dark back, and a feed horn held on three struts.
MeshData RadarDish(bool detailed) {
  Builder b;
  const int round = detailed ? 20 : 8;
  const Vector3 centre{0, 0.3f, 0}, d{0, 0.5f, 0.866f};  // the dish's middle and where it looks
  const Color face = Hex(0xD8D8D4), dark = Hex(0x3A3C3E);
  b.Taper({0, -4, 0}, {0, -3.4f, 0}, 1.3f, 1.3f, dark, round, false);
  b.Box({0, -2.25f, -0.5f}, {0.7f, 2.3f, 0.7f}, kLivery);
  b.Taper(centre - d * 1.0f, centre - d * 0.05f, 0.8f, 4.0f, kLivery, round, false);
  b.Taper(centre - d * 0.05f, centre, 4.0f, 3.9f, face, round, false);
  const Vector3 tip = centre + d * 2.6f;
  b.Box(tip, {0.5f, 0.5f, 0.5f}, dark, {-30, 0, 0});
  if (detailed) {
    const Vector3 side{1, 0, 0}, up = Vector3::Cross(d, side);
    for (float a : {90.0f, 210.0f, 330.0f}) {
      const float t = a * Mathf::Deg2Rad;
      b.Bar(centre + (side * std::cos(t) + up * std::sin(t)) * 3.6f, tip, 0.06f, dark, 6);
    }
  }
  return IntoUnitBox(b.out, {10, 8, 10});
}

// A floodlight's head on its mast's top, laid out in metres for a 4 × 2 × 4 box: a neck, a
// crossbar and four lamps tipped down, their glass bright.
MeshData FloodlightHead() {
  Builder b;
  const Color glass = Hex(0xFFF6D8);
  b.Box({0, -0.7f, 0}, {0.3f, 0.6f, 0.3f}, kLivery);
  b.Box({0, -0.3f, 0}, {3.8f, 0.2f, 0.3f}, kLivery);
  const Vector3 tilt{-25, 0, 0};
  const Quaternion q = Quaternion::Euler(tilt);
  for (float x : {-1.4f, -0.47f, 0.47f, 1.4f}) {
    const Vector3 at{x, 0.25f, 0.1f};
    b.Box(at, {0.8f, 0.7f, 0.45f}, kLivery, tilt);
    b.Box(at + q * Vector3{0, 0, 0.24f}, {0.68f, 0.58f, 0.04f}, glass, tilt);
  }
  return IntoUnitBox(b.out, {4, 2, 4});
}

MeshData CockpitDash() {
  Builder b;
  b.Box({0, -0.67f, 0.78f}, {5.0f, 0.22f, 0.45f}, kLivery);
  b.Box({0, -0.565f, 1.0f}, {5.0f, 0.02f, 0.03f}, Hex(0x101112));  // the windscreen's seal
  const Color shield = Hex(0x17191B);
  b.Box({0, -0.535f, 0.82f}, {1.2f, 0.05f, 0.34f}, shield, {8, 0, 0});
  b.Bar({-0.6f, -0.555f, 0.99f}, {0.6f, -0.555f, 0.99f}, 0.025f, shield, 8);  // its rolled lip
  for (float s : {-1.0f, 1.0f}) b.Bar({s * 1.18f, -0.6f, 0.98f}, {s * 0.98f, 1.6f, 1.1f}, 0.04f, kLivery, 8);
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
    // The turn points the cone along +x; at 0.2 high and centred on 0.55, its base meets the bar's
    // end at 0.45.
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
    // Each fin spans 0.03 to 0.17 from the axis, so its root is inside the body of radius 0.06.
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
  // The same factor on all axes leaves the normals right, so only positions change.
  for (MeshVertex& v : m.vertices) v.position = v.position * k;
  return m;
}

const std::map<std::string, std::function<MeshData()>>& Builders() {
  static const std::map<std::string, std::function<MeshData()>> builders = {
      {"heli_scout", Scout},           {"heli_gunship", Gunship},
      {"heli_transport", Transport},   {"rotor_main", [] { return MainRotor(4); }},
      {"rotor_main3", [] { return MainRotor(3); }}, {"rotor_main2", [] { return MainRotor(2); }},
      {"rotor_tail", TailRotor},       {"rotor_disc", RotorDisc},
      {"tank_hull", [] { return TankHull(true); }}, {"tank_turret", [] { return TankTurret(true); }},
      {"launcher", [] { return LauncherTubes(true); }}, {"ring", [] { return Ring(true); }},
      {"landing_pad", Pad},            {"tree_pine", [] { return Pine(true); }},
      {"tree_round", [] { return RoundTree(true); }}, {"rock", [] { return Rock(true); }},
      {"boulder", [] { return Boulder(true); }}, {"tree_crown", [] { return Crown(true); }},
      {"cliff", Cliff},                {"wall_base", BaseWall},
      {"pipe", [] { return Pipe(true); }}, {"storage_tank", [] { return StorageTank(true); }},
      {"building", Building},          {"building_depot", Depot},
      {"building_hall", Hall},         {"building_hangar", Hangar},
      {"cockpit_dash", CockpitDash},   {"chimney", [] { return Chimney(true); }},
      {"lighthouse", [] { return Lighthouse(true); }}, {"sea_stack", [] { return SeaStack(true); }},
      {"pier", Pier},                  {"sandbags", Sandbags},
      {"islet", [] { return Islet(true); }},
      {"lattice", Lattice},            {"pole", [] { return Pole(true); }},
      {"bridge_deck", BridgeDeck},     {"radar_dish", [] { return RadarDish(true); }},
      {"road", [] { return Road(true); }}, {"river_bank", [] { return RiverBank(true); }},
      {"barrier", Barrier},            {"finish_flag", FinishFlag},
      {"gate_beam", [] { return GateBeam(true); }},         {"crate", Crate},
      {"paving", Paving},              {"gable_roof", GableRoof},
      {"floodlight", FloodlightHead},
      {"pickup_fuel", [] { return Enlarged(Jerrycan(), 3); }},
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
      {"boulder", [] { return Boulder(false); }},
      {"tree_crown", [] { return Crown(false); }},
      {"tank_hull", [] { return TankHull(false); }},
      {"tank_turret", [] { return TankTurret(false); }},
      {"launcher", [] { return LauncherTubes(false); }},
      {"ring", [] { return Ring(false); }},
      {"pipe", [] { return Pipe(false); }},
      {"storage_tank", [] { return StorageTank(false); }},
      {"chimney", [] { return Chimney(false); }},
      {"lighthouse", [] { return Lighthouse(false); }},
      {"sea_stack", [] { return SeaStack(false); }},
      {"islet", [] { return Islet(false); }},
      {"sandbags", [] { return BuildBuiltinMesh(BuiltinMesh::Cube); }},
      {"lattice", [] { return BuildBuiltinMesh(BuiltinMesh::Cube); }},
      {"pole", [] { return Pole(false); }},
      {"radar_dish", [] { return RadarDish(false); }},
      {"road", [] { return Road(false); }},
      {"gate_beam", [] { return GateBeam(false); }},
      {"crate", [] { return BuildBuiltinMesh(BuiltinMesh::Cube); }},
      {"river_bank", [] { return RiverBank(false); }},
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

// In alphabetical order, since the table is a sorted map.
std::vector<std::string> Model::Names() {
  std::vector<std::string> names;
  for (const auto& [name, _] : Builders()) names.push_back(name);
  return names;
}
