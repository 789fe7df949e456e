#pragma once

#include <string>
#include <vector>

#include "game/core/Details.h"

namespace game {

// The guns of the game in gun-index order, as content/guns.json lists them: the garage
// takes its records from here and the mission its gun names, so a gun is named, priced
// and ordered in one place. Loaded once at start-up; empty until then.
class GunCatalogue {
 public:
  static const std::vector<Details>& Guns();
  static std::vector<std::string> Names();
  // Cash price of one diamond in the garage.
  static int DiamondPrice();

  static void Set(std::vector<Details> guns, int diamondPrice);
  static void Clear();
};

}  // namespace game
