#pragma once

#include <optional>

namespace kit {

// What a sniper gun of a given sniper index carries before the garage's upgrades.
struct SniperSettings {
  float range = 0;
  // Rounds left, clip size and rounds per reload alike.
  int rounds = 0;
  float extraZoomMin = 0;
  float extraZoomMax = 0;

  // Nothing for an index outside the table (0 to 6).
  static std::optional<SniperSettings> ForIndex(int sniperIndex);
};

}  // namespace kit
