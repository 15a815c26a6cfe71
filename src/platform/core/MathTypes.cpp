/*
 * Holds the longer vector and quaternion calculations. Input too short to have a direction gives
 * zero, the identity or the unchanged value instead of a division by almost nothing. Arguments of
 * acos and asin are kept within -1..1, since rounding can push them just outside. Slerp and
 * RotateTowards share SlerpUnclamped, which expects unit quaternions and leaves the limit on t to
 * its callers.
 */
#include "platform/core/MathTypes.h"

#include <algorithm>

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  // Comparing squares spares the square root for vectors that are already short enough.
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float dist = d.Magnitude();
  // Returning target itself makes the movement end exactly on it. The zero test keeps d / dist
  // from dividing by zero even when maxDelta is negative.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return cur + d / dist * maxDelta;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
  float sq = n.SqrMagnitude();
  if (sq < 1e-15f) return v;
  // Dividing by the squared length allows a normal of any length: v = (1, 2, 0) and n = (0, 2, 0)
  // give 4 / 4 = 1, so n is taken off once, leaving (1, 0, 0).
  return v - n * (Dot(v, n) / sq);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::Right());
  Quaternion qy = AngleAxis(yDeg, Vector3::Up());
  Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
  return qy * qx * qz;  // z first, then x, then y
}

Vector3 Quaternion::EulerAngles() const {
  // Matrix of R = Ry * Rx * Rz: m12 = -sin x, m02 = cos x sin y, m22 = cos x cos y,
  // m10 = cos x sin z, m11 = cos x cos z.
  Quaternion q = Normalized();
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {  // gimbal lock: fold z into y
    // With x near 90 or 270 degrees, cos x is almost 0 and so are the four terms used above.
    // Taking z as 0 leaves m00 = cos y and m20 = -sin y.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
          Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  // In this frame up × forward is right: (0, 1, 0) × (0, 0, 1) = (1, 0, 0).
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) {
    // Looking straight along up: any right axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
    r = Vector3::Cross(f, r);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch first finds a component that is surely not small, because the others are divided
  // by s. Without rotation the trace is 3, so s = 4 and w = 1.
  if (tr > 0.0f) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // The acos gives half the angle: a dot product of 0.7071 is 45 degrees, so 90 is returned.
  // Rotations less than about 0.16 degrees apart count as equal.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

static Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin th approaches 0, so a normalized straight blend replaces the
  // division by s.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a.Normalized(), b.Normalized(), Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter way.
  Quaternion bb = Dot(a, b) < 0.0f ? Quaternion{-b.x, -b.y, -b.z, -b.w} : b;
  return Quaternion{a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t,
                    a.w + (bb.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The quotient is the share of the way allowed: 30 of 120 degrees gives t = 0.25, and the limit
  // of 1 stops the turn at the target.
  return SlerpUnclamped(from.Normalized(), to.Normalized(), std::min(1.0f, maxDeg / angle));
}

