/*
 * Looks up a constant table of 20 rows by level; a level outside 1 to 40 gets a
 * default-constructed result, gun 0 with no upgrades asked.
 */
#include "game/frontend/RecommendedGun.h"

namespace game {

namespace {

constexpr std::array<RecommendedGun, 20> kRows = {{
    {5, 1.0f, {0, 0, 0, 0, 0}}, {5, 1.0f, {0, 0, 0, 0, 0}}, {5, 1.0f, {0, 0, 2, 0, 2}},
    {5, 1.0f, {3, 3, 0, 0, 4}}, {5, 1.0f, {5, 5, 5, 5, 5}}, {6, 1.0f, {0, 0, 0, 0, 0}},
    {6, 1.0f, {0, 1, 4, 0, 0}}, {6, 1.0f, {2, 4, 0, 0, 3}}, {6, 1.0f, {5, 5, 5, 5, 5}},
    {7, 0.5f, {0, 0, 0, 0, 0}}, {7, 0.5f, {0, 0, 3, 0, 4}}, {7, 0.5f, {3, 3, 4, 0, 0}},
    {7, 0.5f, {5, 5, 5, 5, 5}}, {8, 0.0f, {0, 0, 0, 0, 0}}, {8, 0.0f, {0, 3, 3, 0, 0}},
    {8, 0.0f, {4, 4, 4, 0, 4}}, {8, 0.0f, {5, 5, 5, 5, 5}}, {9, 0.0f, {0, 0, 0, 0, 0}},
    {9, 0.0f, {0, 0, 4, 0, 3}}, {9, 0.0f, {3, 4, 0, 3, 4}},
}};

}  // namespace

RecommendedGun RecommendedGun::ForLevel(int level) {
  if (level < 1 || level > 40) return {};
  // Level 23 gives (23 - 1) % 20 = 2, the third row: gun 5 with stability 2 and damage 2.
  return kRows[static_cast<std::size_t>((level - 1) % 20)];
}

}  // namespace game
