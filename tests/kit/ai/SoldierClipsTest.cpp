#include <gtest/gtest.h>

#include "kit/ai/SoldierClips.h"

namespace kittest {
namespace {

TEST(SoldierClips, AWeaponIsKeptAtTheReadyAndEmptyHandsWalkOrRunByThePace) {
  kit::SoldierClips clips;
  struct Case {
    bool holdsWeapon;
    float speed;
    const char* clip;
  } cases[] = {{true, 0, "aim"},   {true, 1.5f, "aim"},   {true, 3.5f, "aim"},
               {false, 0, "idle"}, {false, 1.5f, "walk"}, {false, 3.5f, "run"}};
  for (const Case& c : cases) {
    clips.holdsWeapon = c.holdsWeapon;
    EXPECT_EQ(clips.ClipFor(c.speed), c.clip) << c.holdsWeapon << " " << c.speed;
  }
}

}  // namespace
}  // namespace kittest
