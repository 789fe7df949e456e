/*
 * Keeps one process-wide generator and derives integers, floats and points in or on the unit
 * sphere from its 32-bit draws. Since all callers share the sequence, an extra draw anywhere
 * shifts what later calls return for the same seed.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
struct Generator {
  uint32_t s[4];

  void Seed(uint64_t seed) {
    for (int i = 0; i < 4; i += 2) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      z ^= z >> 31;
      s[i] = static_cast<uint32_t>(z);
      s[i + 1] = static_cast<uint32_t>(z >> 32);
    }
  }

  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }
};

Generator& Gen() {
  static Generator g = [] {
    Generator x;
    x.Seed(0);
    return x;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, since the distance between two ints can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw into the span: with span 6, a draw of 0x80000000 gives 3 and the largest draw
  // gives 5.
  uint64_t pick = (static_cast<uint64_t>(Gen().Next()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

// The divisor is the largest draw, so 1 can be reached.
float Random::value() { return static_cast<float>(Gen().Next() / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points of the cube outside the sphere are redrawn, which keeps the spread even.
    if (v.SqrLength() <= 1.0f) return v;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 v = insideUnitSphere();
    float len = v.Length();
    // Points too near the centre are redrawn, as dividing by a tiny length gives a poor direction.
    if (len > 1e-4f) return v / len;
  }
}

}  // namespace engine
