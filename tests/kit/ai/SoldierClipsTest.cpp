#include <gtest/gtest.h>

#include "kit/ai/SoldierClips.h"

namespace kittest {
namespace {

TEST(SoldierClips, ThePaceAndTheFightPickTheLoopingClip) {
  kit::SoldierClips clips;
  struct Case {
    float speed;
    bool fighting;
    const char* clip;
  } cases[] = {{0, false, "idle"},  {0, true, "aim"},  {0.2f, true, "aim"},  {1.5f, false, "walk"},
               {1.5f, true, "walk"}, {3.5f, true, "run"}, {3.5f, false, "run"}};
  for (const Case& c : cases) EXPECT_EQ(clips.ClipFor(c.speed, c.fighting), c.clip) << c.speed << " " << c.fighting;
}

}  // namespace
}  // namespace kittest
