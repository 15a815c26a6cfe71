/*
 * Defines vectors, rotations and colors as plain float values, with scalar helpers in Mathf. Short
 * operations are inline here, while normalizing, angles and the building of rotations are in
 * MathTypes.cpp. The Lerp functions and Slerp pass t through Clamp01, so a t outside 0..1 stops at
 * an end. Rotating a vector and Inverse rely on unit quaternions and do not normalize, so a caller
 * that fills in the components itself must call Normalized first.
 */
#pragma once
// Small value types of the runtime. Frame: y up, z forward, left-handed.
// Euler angles are degrees, applied z, then x, then y.
#include <cmath>
#include <cstdint>

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// NaN fails both tests and comes back as NaN, unlike in Clamp01.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// NaN maps to 0, so a bad input can never leave the range.
inline float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
// Lerp(10, 20, 0.25) gives 12.5, and a t of 1.5 counts as 1 and gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Counts and indices: a sum beyond the 32-bit range stays at its end instead of wrapping.
inline int32_t AddCapped(int32_t value, int64_t add) {
  // INT32_MAX plus 1 is 2147483648 here and is then cut to 2147483647. The add must leave room for
  // value within 64 bits.
  const int64_t sum = static_cast<int64_t>(value) + add;
  constexpr int64_t lo = INT32_MIN, hi = INT32_MAX;
  return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Landing on target once it is within reach keeps the value from swinging around it: from 9
  // towards 10 by 3 gives 10, not 12.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool IsFinite(float v) { return std::isfinite(v); }
// Wraps an angle in degrees into [0, 360).
inline float Repeat360(float deg) {
  // fmod keeps the sign of its input, so -390 gives -30, which the next step turns into 330.
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative r such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back
  // to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The caller has to rule out s = 0, as Normalized does by testing the length first.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares exactly, member by member, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Compare this with a squared distance: (3, 4) gives 25, to be held against 5 * 5.
  float SqrMagnitude() const { return x * x + y * y; }
  // Lengths up to 1e-5 give the zero vector, so callers can test for "no direction" afterwards.
  Vector2 Normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Keeps the direction and limits the length: (6, 8) with a limit of 5 becomes (3, 4).
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const;
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping a and b flips the sign: Right × Up is Forward, Up × Right is
  // Back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Angle in degrees between two directions, 0..180; 0 when either is zero.
  static float Angle(Vector3 from, Vector3 to);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Goes straight towards target by at most maxDelta, a distance per call and not a speed.
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
  // Takes away the part of v along normal, which need not have length 1. A normal of almost zero
  // length leaves v unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation, with the vector part in x, y, z and the scalar part in w. The default is no
// rotation. q and -q turn a vector alike, yet == tells them apart, so use Angle to compare
// rotations.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  constexpr bool operator==(const Quaternion&) const = default;

  // The right-hand rotation acts first: (a * b) * v equals a * (b * v) for unit quaternions.
  // Swapping the operands in general gives another rotation.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates v: v' = v + 2w(q×v) + 2 q×(q×v). Inline: every world placement query runs it.
  Vector3 operator*(Vector3 v) const {
    // For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0); t * w adds (1, 0, 0) and the
    // last cross product adds (0, 0, -1), leaving (1, 0, 0).
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // Negating the vector part turns the axis round; at any other length a division by the squared
  // length would be needed too.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  Quaternion Normalized() const;
  bool IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
  }

  // Degrees, composed z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Euler angles of this rotation, each in [0, 360).
  Vector3 EulerAngles() const;
  // The axis may have any length; one of almost zero length gives the identity.
  static Quaternion AngleAxis(float deg, Vector3 axis);
  // Rotation whose z axis points along forward and whose y axis is as close to up as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // For unit quaternions this is the cosine of half the angle between them, apart from the sign. A
  // negative value means one must be negated before blending the short way.
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Turns at an even rate as t grows, at the cost of trigonometric calls.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  // Blends the components and normalizes, which is cheaper than Slerp, but the turning rate varies
  // along the way.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns by at most maxDeg degrees along the shorter way and stops at the target.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);
};

// Alpha defaults to 1, so a color is opaque unless told otherwise. Components are stored without
// clamping.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  // This is transparent black, so halfway from here to White is (0.5, 0.5, 0.5, 0.5): grey as well
  // as half transparent.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

