#pragma once
#include "platform/math/Vec2.h"

namespace fb {

// A rectangle in a canvas's reference pixels: origin top-left, x right, y down.
struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;

  // Half-open on the right and bottom, so two buttons side by side never both take a point.
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const CanvasRect&) const = default;
};

}  // namespace fb
