/*
 * Holds one process-wide gun list and diamond price, which Set replaces, Clear empties and the
 * getters read.
 */
#include "game/core/GunCatalogue.h"

#include <utility>

namespace game {
namespace {

struct Catalogue {
  std::vector<Details> guns;
  int diamondPrice = 0;
};

// Built on first call, so it is usable during static initialisation too.
Catalogue& Current() {
  static Catalogue catalogue;
  return catalogue;
}

}  // namespace

// References to guns taken from this list do not survive Set or Clear.
const std::vector<Details>& GunCatalogue::Guns() { return Current().guns; }

std::vector<std::string> GunCatalogue::Names() {
  std::vector<std::string> names;
  for (const Details& gun : Current().guns) names.push_back(gun.name);
  return names;
}

int GunCatalogue::DiamondPrice() { return Current().diamondPrice; }

void GunCatalogue::Set(std::vector<Details> guns, int diamondPrice) {
  Current().guns = std::move(guns);
  Current().diamondPrice = diamondPrice;
}

void GunCatalogue::Clear() { Current() = {}; }

}  // namespace game
