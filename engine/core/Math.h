/*
 * Supplies the vector, rectangle and 2D matrix arithmetic on which object placement rests. Angles
 * enter and leave in degrees and are turned into radians just around the trigonometric calls.
 * Affine2 composes like a matrix product, so parent * local maps a local point through local first
 * and parent second. Degenerate input gets a defined answer instead of a division by zero in
 * Normalized and Inverse.
 */
#pragma once
#include <cmath>

/// Small value types for positions, sizes and rectangles; units are those of the caller.
namespace eng {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 57.29578f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, with no tolerance, so values reached by different arithmetic may differ.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] constexpr float LengthSquared() const { return x * x + y * y; }
  // A zero vector has no direction and comes back as zero, which spares callers a NaN.
  [[nodiscard]] Vec2 Normalized() const { float l = Length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
  [[nodiscard]] constexpr bool IsZero() const { return x == 0 && y == 0; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
[[nodiscard]] inline constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies on the side of a that a positive Rotate turns towards: (1,0) and (0,1) give
// 1, swapped they give -1.
[[nodiscard]] inline constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Turns x towards y for positive degrees: (1,0) by 90 becomes (0,1), up to rounding.
[[nodiscard]] inline Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
[[nodiscard]] inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// A point with depth; the game is flat, z only keeps what a caller set.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 passes where a Vec3 is expected, but z then becomes 0 unless given.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  constexpr bool operator==(const Vec3&) const = default;
};

/// Axis-aligned rectangle: position of the lower-left (or top-left, by context) corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

/// 2D affine transform: p' = linear * p + offset, with linear = [a c; b d].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates, then translates. With t = (10,0), 90 degrees and s = (2,1), the
  // point (1,0) goes to (2,0), (0,2) and finally (10,2).
  [[nodiscard]] static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDegToRad, co = std::cos(r), si = std::sin(r);
    return {co * s.x, si * s.x, -si * s.y, co * s.y, t.x, t.y};
  }
  [[nodiscard]] constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the offset, as suits directions and extents, which do not change when the origin
  // moves.
  [[nodiscard]] constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  [[nodiscard]] constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] Affine2 Inverse() const {
    float det = a * d - b * c;
    // A zero determinant, as from a zero scale on one axis, has no inverse; the identity is
    // returned.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Column lengths are never negative, so a mirrored axis reads as its positive size.
  [[nodiscard]] Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  // Taken from the direction of the x axis within -180 to 180, so a turn of 450 reads as 90.
  [[nodiscard]] float RotationDegrees() const { return std::atan2(b, a) * kRadToDeg; }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace eng
