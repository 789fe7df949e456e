/*
 * Checks the level table against a second, hand-written copy of its data. Two sweeps walk through
 * the levels of every mode, comparing money, time and timer text with the shared rows and
 * everything else with a list of exceptions. Later tests single out texts, levels outside the
 * table and rounding. ForLevel hands back a value, and WriteRunState is the separate step that
 * copies targets into the statics, so the tests of that step use a fixture that resets them.
 */
#include "game/mission/LevelTable.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/mission/Briefings.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

// The timer texts are written out instead of computed, so a formatting error in the table cannot
// repeat itself in the expectation.
struct Row {
  int cash;
  int time;
  int diamond;
  const char* timer;       // without the night minute
  const char* nightTimer;  // with it
};

// Level n is at index n - 1. Level 1 has 190 seconds, which is "03:10", and the night minute makes
// it 250, "04:10".
constexpr std::array<Row, 20> kSharedRows = {{
    {300, 190, 0, "03:10", "04:10"},   {400, 120, 0, "02:00", "03:00"},   {500, 160, 1, "02:40", "03:40"},
    {800, 180, 0, "03:00", "04:00"},   {900, 190, 1, "03:10", "04:10"},   {1000, 180, 0, "03:00", "04:00"},
    {1100, 220, 0, "03:40", "04:40"},  {1200, 200, 0, "03:20", "04:20"},  {1350, 210, 1, "03:30", "04:30"},
    {1400, 220, 0, "03:40", "04:40"},  {1500, 280, 0, "04:40", "05:40"},  {1600, 290, 0, "04:50", "05:50"},
    {1700, 530, 1, "08:50", "09:50"},  {1800, 410, 0, "06:50", "07:50"},  {1850, 410, 0, "06:50", "07:50"},
    {2000, 410, 0, "06:50", "07:50"},  {2200, 450, 1, "07:30", "08:30"},  {2400, 460, 0, "07:40", "08:40"},
    {2500, 470, 0, "07:50", "08:50"},  {2550, 480, 0, "08:00", "09:00"},
}};

// Night level 2k - 1 and 2k share shared row k's money and time.
constexpr std::array<int, 40> kNightSharedRow = {1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,
                                                 8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                                                 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20};

// What the extras set, compared field by field.
struct Extras {
  // Empty means that the level writes no image at all, which is different from writing image 0, as
  // Day 11 does.
  std::optional<int> image = std::nullopt;
  int minimumKills = 0;
  std::optional<int> helicopters = std::nullopt;
  bool box = false;
  bool securityBreach = false;
  bool hideLevel12 = false;
  bool showLevel20 = false;
  bool level19 = false;  // level19Check and a victim target of 1

  // Compares every member, so a field added later is covered as soon as Of fills it in.
  bool operator==(const Extras&) const = default;
};

// The values are matched to Extras by position. Several neighbours are bools, so a swapped pair
// would still compile and has to be kept in order by hand. The check above the return lets one
// level19 flag stand for two fields, by requiring that both are set or neither is.
Extras Of(const LevelSetup& s) {
  EXPECT_EQ(s.level19Check, s.victomToBeKilled.has_value());
  return {s.newEnemiesImage, s.minimumKillsRequired, s.helicoptersToBeDestroyed, s.activateCountBox,
          s.SecurityBreaching, s.deactivateDisableObjectLevel12, s.activateEnableObjectLevel20, s.level19Check};
}

struct ExtrasCase {
  Mode mode;
  int level;
  Extras extras;
};

// Lists just the levels that set something. The Night entries follow a pattern: level 2k - 1
// repeats Day k and level 2k repeats ChiefRescue k. Night 21 matches Day 11, and Night 22 has the
// security breach of ChiefRescue 11.
const std::vector<ExtrasCase>& ExtrasCases() {
  static const std::vector<ExtrasCase> cases = {
      {Mode::Day, 11, {.image = 0, .minimumKills = 3}},
      {Mode::Day, 12, {.image = 1, .minimumKills = 5, .hideLevel12 = true}},
      {Mode::Day, 13, {.image = 2}},
      {Mode::Day, 14, {.image = 3}},
      {Mode::Day, 15, {.image = 4, .minimumKills = 7}},
      {Mode::Day, 18, {.image = 1, .minimumKills = 5}},
      {Mode::Day, 19, {.image = 2, .minimumKills = 8, .level19 = true}},
      {Mode::Day, 20, {.showLevel20 = true}},
      {Mode::ChiefRescue, 3, {.image = 5, .minimumKills = 5}},
      {Mode::ChiefRescue, 8, {.image = 6, .minimumKills = 7}},
      {Mode::ChiefRescue, 11, {.securityBreach = true}},
      {Mode::Airstrike, 3, {.helicopters = 1}},
      {Mode::Airstrike, 4, {.helicopters = 2, .box = true}},
      {Mode::Airstrike, 5, {.helicopters = 2}},
      {Mode::Airstrike, 6, {.helicopters = 3}},
      {Mode::Airstrike, 7, {.helicopters = 2}},
      {Mode::Airstrike, 8, {.helicopters = 4, .box = true}},
      {Mode::Airstrike, 9, {.helicopters = 2}},
      {Mode::Airstrike, 10, {.helicopters = 3, .box = true}},
      {Mode::Airstrike, 12, {.helicopters = 3}},
      {Mode::Airstrike, 13, {.helicopters = 3}},
      {Mode::Airstrike, 15, {.helicopters = 4}},
      {Mode::Airstrike, 16, {.helicopters = 3}},
      {Mode::Airstrike, 17, {.helicopters = 4, .box = true}},
      {Mode::Airstrike, 18, {.helicopters = 4}},
      {Mode::Airstrike, 19, {.helicopters = 5, .box = true}},
      {Mode::Airstrike, 20, {.helicopters = 5, .box = true}},
      {Mode::Night, 6, {.image = 5, .minimumKills = 5}},
      {Mode::Night, 16, {.image = 6, .minimumKills = 7}},
      {Mode::Night, 21, {.image = 0, .minimumKills = 3}},
      {Mode::Night, 22, {.securityBreach = true}},
      {Mode::Night, 23, {.image = 1, .minimumKills = 5, .hideLevel12 = true}},
      {Mode::Night, 25, {.image = 2}},
      {Mode::Night, 27, {.image = 3}},
      {Mode::Night, 29, {.image = 4, .minimumKills = 7}},
      {Mode::Night, 35, {.image = 1, .minimumKills = 5}},
      {Mode::Night, 37, {.image = 2, .minimumKills = 8, .level19 = true}},
      {Mode::Night, 39, {.showLevel20 = true}},
  };
  return cases;
}

// A level that is not listed must have no extras, so an unexpected one fails as surely as a
// missing one. CommandoNight and StoryMode have no entries and are thereby held to empty extras on
// each level.
Extras ExpectedExtras(Mode mode, int level) {
  for (const ExtrasCase& c : ExtrasCases()) {
    if (c.mode == mode && c.level == level) return c.extras;
  }
  return {};
}

// Night is left out because it has 40 levels and reaches the shared rows through its own mapping.
constexpr std::array<Mode, 5> kSharedModes = {Mode::Day, Mode::ChiefRescue, Mode::CommandoNight, Mode::Airstrike,
                                              Mode::StoryMode};

// The night flag does two things that must agree: it adds 60 seconds and picks the matching timer
// text.
void ExpectRow(const LevelSetup& s, const Row& row, bool night, const std::string& where) {
  float time = static_cast<float>(row.time + (night ? 60 : 0));
  EXPECT_EQ(s.levelReward, row.cash) << where;
  EXPECT_EQ(s.levelRewardDiamond, row.diamond) << where;
  EXPECT_EQ(s.levelTime, time) << where;
  EXPECT_EQ(s.timeCount, time) << where;
  // Ties the split clock to the total. For 250 seconds, 4 minutes and 10 seconds give 4 * 60 + 10
  // again.
  EXPECT_EQ(s.mins * 60 + s.seconds, time) << where;
  EXPECT_EQ(s.timerText, night ? row.nightTimer : row.timer) << where;
}

TEST(LevelTable, EverySharedRowInEveryModeThatUsesIt) {
  for (Mode mode : kSharedModes) {
    for (int level = 1; level <= 20; ++level) {
      // The failing line is the same for all hundred combinations, so the message has to name the
      // mode and level.
      std::string where = "mode " + std::to_string(static_cast<int>(mode)) + " level " + std::to_string(level);
      LevelSetup s = LevelTable::ForLevel(mode, level);
      ExpectRow(s, kSharedRows[static_cast<size_t>(level - 1)], mode == Mode::CommandoNight, where);
      EXPECT_EQ(Of(s), ExpectedExtras(mode, level)) << where;
      EXPECT_FALSE(s.objectiveSoundNightClip) << where;
    }
  }
}

TEST(LevelTable, EveryNightRow) {
  for (int level = 1; level <= 40; ++level) {
    std::string where = "Night level " + std::to_string(level);
    LevelSetup s = LevelTable::ForLevel(Mode::Night, level);
    // Two steps of counting from 1 to counting from 0: Night 40 reads entry 39 of the mapping,
    // which names row 20, found at index 19.
    ExpectRow(s, kSharedRows[static_cast<size_t>(kNightSharedRow[static_cast<size_t>(level - 1)] - 1)], true, where);
    EXPECT_EQ(Of(s), ExpectedExtras(Mode::Night, level)) << where;
    EXPECT_EQ(s.objectiveSoundNightClip, level == 1) << where;
  }
}

// Both levels ask for two helicopters, so the box cannot be derived from the target and needs a
// setting of its own.
TEST(LevelTable, AirstrikeFourShowsTheCounterBoxFromTheStartAndFiveDoesNot) {
  LevelSetup four = LevelTable::ForLevel(Mode::Airstrike, 4);
  EXPECT_EQ(four.helicoptersToBeDestroyed, 2);
  EXPECT_TRUE(four.activateCountBox);
  LevelSetup five = LevelTable::ForLevel(Mode::Airstrike, 5);
  EXPECT_EQ(five.helicoptersToBeDestroyed, 2);
  EXPECT_FALSE(five.activateCountBox);
  EXPECT_EQ(*four.typedObjective,
            "It’s Show Time destroy terrorists 2 Helicopter with your assault Gun also Kill 7 Terrorists.");
}

// ChiefRescue 11 does set the breach, so the shared text must not bring it along. The time is 280
// + 60 = 340 seconds.
TEST(LevelTable, CommandoNightElevenIsTheChiefRescueTextWithoutTheBreachAndAnExtraMinute) {
  LevelSetup s = LevelTable::ForLevel(Mode::CommandoNight, 11);
  EXPECT_FALSE(s.SecurityBreaching);
  EXPECT_EQ(s.levelTime, 340);
  EXPECT_EQ(s.timerText, "05:40");
  EXPECT_EQ(s.typedObjective, s.missionStatementStringChiefRescueMode);
  // Compared with the briefing column itself, so this stays true when the wording there is edited.
  EXPECT_EQ(std::string_view(*s.typedObjective), *Briefings::Objective(BriefingColumn::ChiefRescue, 11));
  EXPECT_EQ(s.missionStatementPaused, "Objective\n" + *s.typedObjective);
}

TEST(LevelTable, NightOneHasTheNightClipAndFourMinutesTen) {
  LevelSetup s = LevelTable::ForLevel(Mode::Night, 1);
  EXPECT_TRUE(s.objectiveSoundNightClip);
  EXPECT_EQ(s.levelTime, 250);
  EXPECT_EQ(s.timerText, "04:10");
  EXPECT_EQ(s.typedObjective, "Get your top position in the Dark and clear the front side of the base. Kill number of "
                              "enemies with in this night strike.");
  EXPECT_FALSE(s.missionStatementString) << "Night writes only its own column";
}

TEST(LevelTable, LevelsWithoutARowSetNothingAndShowZeroTime) {
  // The levels lie just outside the table at either end. The night minute is added even without a
  // row, so Night 41 shows 0 + 60 seconds as "01:00".
  struct Case {
    Mode mode;
    int level;
    bool night;
  } cases[] = {{Mode::Day, 21, false}, {Mode::Day, 0, false}, {Mode::Night, 41, true}, {Mode::CommandoNight, 21, true}};
  for (const Case& c : cases) {
    LevelSetup s = LevelTable::ForLevel(c.mode, c.level);
    std::string where = "level " + std::to_string(c.level);
    EXPECT_EQ(s.levelReward, 0) << where;
    EXPECT_EQ(s.levelRewardDiamond, 0) << where;
    EXPECT_EQ(s.levelTime, c.night ? 60 : 0) << where;
    EXPECT_EQ(s.timerText, c.night ? "01:00" : "00:00") << where;
    EXPECT_EQ(Of(s), Extras{}) << where;
    EXPECT_FALSE(s.missionStatementString || s.missionStatementStringNightMode ||
                 s.missionStatementStringChiefRescueMode || s.missionStatementStringAirstrikeMode)
        << where;
    // The objective is set here, but to an empty text. StoryMode 11 differs: it leaves the
    // objective unset.
    EXPECT_EQ(s.typedObjective, "") << where;
    EXPECT_EQ(s.missionStatementPaused, "Objective\n") << where;
  }
}

TEST(LevelTable, EachModeTypesItsOwnColumnAndThePauseCopyIsWhole) {
  struct Case {
    Mode mode;
    BriefingColumn column;
  } cases[] = {{Mode::Day, BriefingColumn::Day},
               {Mode::ChiefRescue, BriefingColumn::ChiefRescue},
               {Mode::Airstrike, BriefingColumn::Airstrike},
               {Mode::Night, BriefingColumn::Night}};
  for (const Case& c : cases) {
    // Each of these numbers has a briefing in all four columns, which the dereference below relies
    // on.
    for (int level : {7, 13, 16, 18, 19}) {
      LevelSetup s = LevelTable::ForLevel(c.mode, level);
      std::string objective(*Briefings::Objective(c.column, level));
      EXPECT_EQ(s.typedObjective, objective) << level;
      EXPECT_EQ(s.missionStatementPaused, "Objective\n" + objective) << level;
      EXPECT_EQ(s.missionNoText, "Mission  " + std::to_string(level));
      EXPECT_TRUE(s.pauseGame);
      EXPECT_FALSE(s.confirmObjectiveAtOnce);
    }
  }
  LevelSetup day = LevelTable::ForLevel(Mode::Day, 18);
  EXPECT_EQ(day.missionStatementStringAirstrikeMode, std::string(*Briefings::Objective(BriefingColumn::Airstrike, 18)))
      << "a shared row fills all three columns";
}

// StoryMode pays by the shared rows but handles its text differently. Level 3 has a text and no
// pause copy, level 9 has no text and is confirmed at once, and level 11 has no text either but is
// not confirmed.
TEST(LevelTable, StoryModeTypesItsStoryTextKeepsRunningAndConfirmsNineAtOnce) {
  LevelSetup three = LevelTable::ForLevel(Mode::StoryMode, 3);
  EXPECT_EQ(three.levelReward, 500);
  EXPECT_EQ(three.levelRewardDiamond, 1);
  EXPECT_EQ(three.typedObjective, "Find bomb from their main security center. Its do or die situation So be careful. "
                                  "Clear the base.");
  EXPECT_FALSE(three.missionStatementPaused);
  EXPECT_FALSE(three.pauseGame);

  LevelSetup nine = LevelTable::ForLevel(Mode::StoryMode, 9);
  EXPECT_FALSE(nine.typedObjective);
  EXPECT_TRUE(nine.confirmObjectiveAtOnce);

  LevelSetup eleven = LevelTable::ForLevel(Mode::StoryMode, 11);
  EXPECT_FALSE(eleven.typedObjective);
  EXPECT_FALSE(eleven.confirmObjectiveAtOnce);
  EXPECT_EQ(eleven.levelReward, 1500);
}

TEST(LevelTable, AModeOutsideTheEnumerationTakesTheSharedRowOnlyAndTypesNothing) {
  // Level 11 has extras in both Day and ChiefRescue, so a fall-through into either mode's settings
  // would show up here.
  LevelSetup s = LevelTable::ForLevel(static_cast<Mode>(9), 11);
  EXPECT_EQ(s.levelReward, 1500);
  EXPECT_EQ(s.levelTime, 280);
  EXPECT_EQ(Of(s), Extras{});
  EXPECT_FALSE(s.typedObjective);
  EXPECT_FALSE(s.missionStatementPaused);
  EXPECT_TRUE(s.pauseGame);
}

// The statics outlive a single test. Resetting before guards against what earlier tests left, and
// resetting after protects the later ones.
class LevelTableRunState : public ::testing::Test {
 protected:
  void SetUp() override { GameConstantsLocal::ResetToProcessStart(); }
  void TearDown() override { GameConstantsLocal::ResetToProcessStart(); }
};

TEST_F(LevelTableRunState, RowsWriteOnlyTheTargetsTheySet) {
  GameConstantsLocal::ResetLevelCounters();
  LevelTable::WriteRunState(LevelTable::ForLevel(Mode::Day, 19));
  EXPECT_EQ(GameConstantsLocal::victomToBeKilled, 1);
  EXPECT_EQ(GameConstantsLocal::helicoptersToBeDestroyed, 0);
  EXPECT_FALSE(GameConstantsLocal::SecurityBreaching);
  GameConstantsLocal::victomToBeKilled += 2;  // the scene's active victims are counted on top
  EXPECT_EQ(GameConstantsLocal::victomToBeKilled, 3);

  // Needed between the cases: Airstrike 19 sets no victim target, so without the reset the 3 from
  // above would remain and the check for 0 would fail.
  GameConstantsLocal::ResetLevelCounters();
  LevelTable::WriteRunState(LevelTable::ForLevel(Mode::Airstrike, 19));
  EXPECT_EQ(GameConstantsLocal::helicoptersToBeDestroyed, 5);
  EXPECT_EQ(GameConstantsLocal::victomToBeKilled, 0);

  GameConstantsLocal::ResetLevelCounters();
  LevelTable::WriteRunState(LevelTable::ForLevel(Mode::ChiefRescue, 11));
  EXPECT_TRUE(GameConstantsLocal::SecurityBreaching);

  // No reset this time. Non-zero values are put in place so that an unwanted write of 0 would be
  // noticed.
  GameConstantsLocal::helicoptersToBeDestroyed = 7;
  GameConstantsLocal::victomToBeKilled = 4;
  LevelTable::WriteRunState(LevelTable::ForLevel(Mode::Day, 21));
  EXPECT_EQ(GameConstantsLocal::helicoptersToBeDestroyed, 7) << "no row, no write";
  EXPECT_EQ(GameConstantsLocal::victomToBeKilled, 4);
}

TEST(LevelTable, TimerTextFloorsEachPartToWholeSeconds) {
  EXPECT_EQ(LevelTable::TimerText(250), "04:10");
  // 130.7 seconds is 2 minutes with 10.7 left, and the fraction is dropped.
  EXPECT_EQ(LevelTable::TimerText(130.7f), "02:10");
  EXPECT_EQ(LevelTable::TimerText(9.4f), "00:09");
  // Minutes are not wrapped into hours and may take three digits.
  EXPECT_EQ(LevelTable::TimerText(6000), "100:00");
  // Just short of a whole minute: the seconds never read 60.
  EXPECT_EQ(LevelTable::TimerText(179.6f), "02:59");
  // Rounding would turn 59.99 into 60 seconds, which flooring avoids.
  EXPECT_EQ(LevelTable::TimerText(59.99f), "00:59");
}

}  // namespace
}  // namespace game
