#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {
class Collider;
}

// The ground seen from above in half-metre cells, for asking whether the player can walk
// from one place to another: solid colliders a body cannot step over or walk under block
// their cells (widened by the player's girth); everything else is open.
class WalkGrid {
 public:
  static constexpr float kCell = 0.5f;
  static constexpr float kHalfWidth = 80;  // around the levels' ground, with room to walk round it

  void Block(const engine::Collider& collider);
  // Every open cell reached from `from` without crossing a blocked one.
  void FloodFrom(engine::Vec3 from);
  bool Blocked(engine::Vec3 at) const;
  bool Reached(engine::Vec3 at) const;
  // Metres walked from the flood's start to `at` along the cells; negative when unreached.
  float WalkDistance(engine::Vec3 at) const;

 private:
  static int Index(float v);
  size_t At(engine::Vec3 p) const;

  static constexpr int kSide = static_cast<int>(2 * kHalfWidth / kCell);
  std::vector<uint8_t> blocked_ = std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide, 0);
  // Steps from the start plus one, 0 where the flood did not reach.
  std::vector<uint32_t> reached_;
};
