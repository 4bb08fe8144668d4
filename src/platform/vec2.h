#pragma once
// 2D vectors and the affine maps of the scene tree.

#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

inline constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Maps local points to the parent's: p' = [a c; b d] p + (tx, ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine make(Vec2 position, float degrees, Vec2 scale) {
    const float r = degrees * kDegreesToRadians;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  float determinant() const { return a * d - b * c; }

  // Identity-like fallback when the map collapses (a zero scale): nothing is hit then.
  bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
  Affine inverse() const {
    const float det = determinant();
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  Vec2 translation() const { return {tx, ty}; }
  // Lengths of the mapped axes; x carries the sign of a mirrored map.
  Vec2 scale() const {
    const float sx = std::hypot(a, b);
    return {determinant() < 0 ? -sx : sx, std::hypot(c, d)};
  }
  // The rotation left once a mirrored x axis is taken out as a flip.
  float rotationDegrees() const {
    const float sign = determinant() < 0 ? -1.0f : 1.0f;
    return std::atan2(sign * b, sign * a) / kDegreesToRadians;
  }
};

}  // namespace platform
