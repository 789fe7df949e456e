/*
 * Checks the clip that SoldierClips picks for a speed and a fighting state; with alwaysReady set
 * it is "aim" in both cases, even at running speed.
 */
#include <gtest/gtest.h>

#include "kit/ai/SoldierClips.h"

namespace kittest {
namespace {

TEST(SoldierClips, ThePaceAndTheFightPickTheLoopingClip) {
  kit::SoldierClips clips;
  struct Case {
    bool alwaysReady;
    float speed;
    bool fighting;
    const char* clip;
  } cases[] = {{false, 0, false, "idle"},   {false, 0, true, "aim"},     {false, 1.5f, true, "walk"},
               {false, 3.5f, false, "run"}, {true, 0, false, "aim"},     {true, 3.5f, true, "aim"}};
  for (const Case& c : cases) {
    // One object serves all cases, so the flag is set each time.
    clips.alwaysReady = c.alwaysReady;
    EXPECT_EQ(clips.ClipFor(c.speed, c.fighting), c.clip) << c.alwaysReady << " " << c.speed << " " << c.fighting;
  }
}

}  // namespace
}  // namespace kittest
