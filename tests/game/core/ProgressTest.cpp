/*
 * Covers the saving of level progress and of the cutscene flag. Both operations take their input
 * from the static SelectedMode and LevelNo, so the tests set those first, call Progress, and then
 * read the result from the preferences.
 */
#include "game/core/Progress.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/PrefKeys.h"
#include "tests/game/core/CoreFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using G = GameConstantsLocal;
using Mode = G::Mode;

using ProgressTest = CoreFixture;

// Progress rises only when the level is exactly one above the saved value, with an absent key
// counting as 0. So level 3 after 2 saves 3, while level 5 after 3 leaves 3. The INT_MIN case
// guards the arithmetic: a wrapping INT_MAX + 1 would equal that level.
TEST_F(ProgressTest, LevelProgressGrowsOnlyByClearingTheNextLevel) {
  struct Case {
    Mode mode;
    int level;
    int before;  // -1: key absent
    int after;
    bool raised;
  };
  const Case cases[] = {
      {Mode::Day, 3, 2, 3, true},
      {Mode::Day, 3, 3, 3, false},  // replay
      {Mode::Day, 5, 3, 3, false},  // skipping ahead
      {Mode::Day, 1, -1, 1, true},
      {Mode::Day, 2, -1, 0, false},
      {Mode::Night, 40, 39, 40, true},
      {Mode::ChiefRescue, 1, -1, 1, true},
      {Mode::CommandoNight, 1, -1, 1, true},
      {Mode::Airstrike, 1, -1, 1, true},
      {Mode::StoryMode, 10, 9, 10, true},
      {Mode::Day, INT_MIN, INT_MAX, INT_MAX, false},  // no wrap into a match
  };
  for (const Case& c : cases) {
    const std::string_view key = *prefkeys::ProgressKey(c.mode);
    SCOPED_TRACE(std::string(key) + " level " + std::to_string(c.level));
    // Empties the store between cases, as several share a key and the entry count below must cover
    // this case alone.
    store_->DeleteAll();
    if (c.before >= 0) PlayerPrefs::SetInt(key, c.before);
    G::SelectedMode = c.mode;
    G::LevelNo = c.level;
    EXPECT_EQ(Progress::RaiseLevelProgress(), c.raised);
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.after);
    EXPECT_EQ(store_->Entries().size(), c.before >= 0 || c.raised ? 1u : 0u) << "no other key";
  }
}

TEST_F(ProgressTest, ModeOutsideTheSixWritesNoProgress) {
  G::SelectedMode = static_cast<Mode>(7);
  G::LevelNo = 1;
  EXPECT_FALSE(Progress::RaiseLevelProgress());
  EXPECT_TRUE(store_->Entries().empty());
}

// The flag is 0 for Day levels 1, 11 and 16 and 1 in the other cases, including the same level
// numbers in other modes.
TEST_F(ProgressTest, OnlyDayLevelsWithAnOpeningCutscenePlayIt) {
  struct Case {
    Mode mode;
    int level;
    int flag;
  };
  const Case cases[] = {
      {Mode::Day, 1, 0},         {Mode::Day, 11, 0},        {Mode::Day, 16, 0},
      {Mode::Day, 2, 1},         {Mode::Day, 10, 1},        {Mode::Day, 20, 1},
      {Mode::Night, 1, 1},       {Mode::Night, 11, 1},      {Mode::Night, 16, 1},
      {Mode::Airstrike, 1, 1},   {Mode::StoryMode, 11, 1},  {static_cast<Mode>(9), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " level " + std::to_string(c.level));
    EXPECT_EQ(Progress::CutsceneFlagFor(c.mode, c.level), c.flag);
    G::SelectedMode = c.mode;
    G::LevelNo = c.level;
    // Seeds the opposite value, so a write that did nothing would fail the check below.
    PlayerPrefs::SetInt(prefkeys::kCutshotScene, 1 - c.flag);
    Progress::WriteCutsceneFlag();
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCutshotScene, -1), c.flag);
  }
}

}  // namespace
}  // namespace game
