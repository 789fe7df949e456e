#pragma once

#include <cmath>

namespace engine {

// Clamps to 0..1; a NaN (a division by zero upstream) reads as 0 rather than spreading.
inline float ClampUnit(float v) {
  if (std::isnan(v)) return 0;
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace engine
