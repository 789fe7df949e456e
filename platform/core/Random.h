#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

namespace engine {

// The engine's one random generator. Integer ranges exclude the upper bound; float
// ranges include both ends. Seeded by the engine (or a script) for repeatable runs.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  // 0 to 1, both included.
  static float value();
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
};

}  // namespace engine
