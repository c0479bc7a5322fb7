#pragma once
// A 2D affine transform (scale, rotation, translation) in canvas units.
// Maps p to (a*x + c*y + tx, b*x + d*y + ty).
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Identity() { return {}; }
  // Scale first, then rotate (degrees, counter-clockwise), then translate: how a node
  // places its own space inside its parent's.
  static Affine2 FromTrs(Vec2 translation, float degrees, Vec2 scale) {
    Affine2 m;
    if (degrees == 0) {
      m.a = scale.x;
      m.d = scale.y;
    } else {
      const float rad = degrees * 3.14159265358979323846f / 180.0f;
      const float cs = std::cos(rad), sn = std::sin(rad);
      m.a = cs * scale.x;
      m.b = sn * scale.x;
      m.c = -sn * scale.y;
      m.d = cs * scale.y;
    }
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this * o: applies o first, then this.
  Affine2 operator*(const Affine2& o) const {
    Affine2 m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }

  float Determinant() const { return a * d - b * c; }
  // A collapsed transform (a zero scale) has no inverse: it maps to the origin.
  bool Invertible() const { return Determinant() != 0; }
  Affine2 Inverse() const {
    const float det = Determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    Affine2 m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
};

}  // namespace eng
