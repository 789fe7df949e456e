/*
 * A fixed table of sniper settings by index; Weapon::ApplyUpgrades uses a row in place of the
 * gun's own values.
 */
#include "kit/weapons/SniperTable.h"

#include <array>

namespace kit {

std::optional<SniperSettings> SniperSettings::ForIndex(int sniperIndex) {
  // The two strongest rifles share the last row.
  static constexpr std::array<SniperSettings, 7> kTable{{
      {150, 2, 15, 25},
      {180, 4, 12, 23},
      {250, 6, 11, 20},
      {300, 8, 8, 18},
      {350, 10, 5, 16},
      {1000, 12, 2, 12},
      {1000, 12, 2, 12},
  }};
  if (sniperIndex < 0 || sniperIndex >= static_cast<int>(kTable.size())) return std::nullopt;
  // Index 2, for example, gives range 250, 6 rounds and an extra zoom from 11 to 20.
  return kTable[static_cast<size_t>(sniperIndex)];
}

}  // namespace kit
