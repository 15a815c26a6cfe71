#pragma once
// A 4×4 matrix for the renderer, column-major as OpenGL reads it (m[column * 4 + row]).
#include "platform/core/MathTypes.h"

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }

  // Translation, then rotation, then scale, as a Transform places its object.
  static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r;
    const Vector3 ax = q * Vector3{s.x, 0, 0}, ay = q * Vector3{0, s.y, 0}, az = q * Vector3{0, 0, s.z};
    r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
    r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
    r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
  }
  // World to view space of a camera placed at `pos` turned by `rot` (scale ignored).
  static Matrix4 View(Vector3 pos, Quaternion rot) {
    const Quaternion inv = rot.Inverse();
    const Vector3 t = inv * -pos;
    return TRS(t, inv, Vector3::One());
  }
  // View space (looking along +z, left-handed) to clip space; depth −1 at near, +1 at far.
  static Matrix4 Perspective(float fovDeg, float aspect, float nearZ, float farZ) {
    Matrix4 r;
    const float f = 1.0f / std::tan(fovDeg * 0.5f * Mathf::Deg2Rad);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
  }
  // Pixels of a w×h target (lower left origin) to clip space.
  static Matrix4 Ortho(float w, float h) {
    Matrix4 r;
    r.at(0, 0) = 2.0f / w;
    r.at(1, 1) = 2.0f / h;
    r.at(2, 2) = -1;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
  }
};
