#pragma once

#include "platform/math/Vec3.h"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
