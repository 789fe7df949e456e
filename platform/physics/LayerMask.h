#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// Layer masks are ints with one bit per layer (0 to 31), as scene files store them;
// -1 takes in every layer.
class LayerMask {
 public:
  static constexpr int kAll = -1;
  static constexpr int kLayerCount = 32;

  static constexpr int Of(std::initializer_list<int> layers) {
    uint32_t bits = 0;
    for (int layer : layers) bits |= Bit(layer);
    return static_cast<int>(bits);
  }
  static constexpr bool Contains(int mask, int layer) { return (static_cast<uint32_t>(mask) & Bit(layer)) != 0; }
  // Layers outside 0 to 31 belong to no mask.
  static constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? uint32_t{1} << layer : 0;
  }
};

}  // namespace engine
