#pragma once

#include <array>
#include <cstddef>

namespace game {

// The gun the garage recommends for a level and the upgrade levels it asks of it, in
// the order scope, range, stability, magazine, damage. Level L and L + 20 share a row.
struct RecommendedGun {
  int gunIndex = 0;
  float scroll = 0;
  std::array<int, 5> required{};

  static RecommendedGun ForLevel(int level);
};

}  // namespace game
