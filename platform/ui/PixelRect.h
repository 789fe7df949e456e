#pragma once

#include "platform/ui/Vec2.h"

namespace engine {

// A placed widget rectangle in canvas pixels: origin at the bottom left, y up.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside, so a point on a shared edge hits the widget drawn on top.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
