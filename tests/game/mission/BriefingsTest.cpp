/*
 * Pins the mission texts, which are looked up by column and level, and the rule that picks a
 * column for a game mode. Sample rows are compared character by character, then sweeps over every
 * column count the rows, the distinct texts and the places where an objective differs from its
 * briefing. Story levels have a lookup of their own, outside the columns. A level without a text
 * gives an empty optional.
 */
#include "game/mission/Briefings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;
using C = BriefingColumn;

// The sweeps below run over this list, so a column left out of it would not be counted.
constexpr C kColumns[] = {C::Day, C::Night, C::ChiefRescue, C::Airstrike};

// The expected strings keep the texts' own spelling, doubled spaces and trailing space, since
// comparison is exact. Adjacent literals are joined by the compiler, so a break between them adds
// no character. The rows mix the plain and the typographic apostrophe, which count as different
// text.
TEST(Briefings, KnownRowsReadExactly) {
  struct Case {
    C column;
    int level;
    const char* text;
  } cases[] = {
      {C::Day, 1, "Get your top position and clear the front side of the base. Kill number of enemies within time limits."},
      {C::Day, 7, "Experience thrilling life of a commando by putting yourself in danger Attack the terrorist's main area."},
      {C::Day, 18, "Move carefully Use hint carefully to reach target. Use sniper to target main person of the group after "
                   "killing 5 to 7 persons "},
      {C::Day, 20, "Enter into the main building target left to right enemies and move towards the main nuclear location "
                   "while killing all the terrorists."},
      {C::Airstrike, 1, "Take your Mountain top position to clear the base from Terrorists Show your Best training skills "
                        "and Kill 5 enemies."},
      {C::Airstrike, 3, "Hey Soldier! Clear the main entrance of the Base kill 5 enemies and take down 1 Chopper."},
      {C::Airstrike, 4, "It’s Show Time destroy terrorists 2 Helicopters with your assault Gun also Kill 7 Terrorists."},
      {C::Airstrike, 5, "It's time to move! Clear the mountains and ground from enemies kill 6 Enemies and take down 2 "
                        "choppers."},
      {C::Airstrike, 20, "Its time to finish this war! Target the main victim of the terrorists group with guards, Kill 18 "
                         "Terrorists also destroy 5 helicopters."},
      {C::ChiefRescue, 1, "Ready to clear the building and kill 6 hidden enemies."},
      {C::ChiefRescue, 14, "Its time to clear the building main rooms to rescue your target  first of all clear all rooms "
                           "and kill 13 enemies."},
      {C::ChiefRescue, 19, "Hey Soldier! Kill 2 tower guards and 16 militants But use silencer to clear this level."},
      {C::ChiefRescue, 20, "Target the main boss of the militants inside the building after all the guards eliminating "
                           "with sniper rifle and rescue chief."},
      {C::Night, 1, "Get your top position in the Dark and clear the front side of the base. Kill number of enemies with "
                    "in this night strike."},
      {C::Night, 38, "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear this level."},
      {C::Night, 40, "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear this level."},
      {C::Night, 39, "Enter into the main building target left to right enemies and move towards the main nuclear "
                     "location while killing all the terrorists."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Briefings::Briefing(c.column, c.level), c.text) << c.level;
  }
  // Looks for the typographic apostrophe, which a plain ASCII one would not match.
  EXPECT_NE(Briefings::Briefing(C::Night, 4)->find("’"), std::string_view::npos);
}

// The total of 100 is made up of 20 levels each for Day, ChiefRescue and Airstrike and 40 for
// Night. Only 89 texts are distinct, so 11 keys repeat one found elsewhere; Night 38 and 40, for
// example, read the same. ChiefRescue 19 differs from those two only by a capital "But" and so
// counts separately.
TEST(Briefings, HundredKeysOfEightyNineTextsWithTheSharedNightRows) {
  // Views compare by content, so equal texts merge even when stored at different places.
  std::set<std::string_view> distinct;
  int keys = 0;
  for (C column : kColumns) {
    for (int level = 1; level <= Briefings::LevelCount(column); ++level) {
      std::optional<std::string_view> text = Briefings::Briefing(column, level);
      // Stops the test on a missing text, because the next statement dereferences the optional.
      ASSERT_TRUE(text && !text->empty());
      distinct.insert(*text);
      ++keys;
    }
    // Levels count from 1 up to and including LevelCount, so the numbers just outside, 0 and
    // LevelCount + 1, must give nothing.
    EXPECT_FALSE(Briefings::Briefing(column, 0));
    EXPECT_FALSE(Briefings::Briefing(column, Briefings::LevelCount(column) + 1));
  }
  EXPECT_EQ(keys, 100);
  EXPECT_EQ(distinct.size(), 89u);
  EXPECT_EQ(Briefings::Briefing(C::Night, 39), Briefings::Briefing(C::Day, 20));
  EXPECT_EQ(Briefings::Briefing(C::Night, 36), Briefings::Briefing(C::ChiefRescue, 18));
}

// The sweep finds exactly five differences and the table then shows that each of its five rows is
// one of them, so together they prove that the table is the full set. Some differences are tiny:
// Airstrike 4 says "Helicopter" instead of "Helicopters", and Day 18 ends in a full stop instead
// of a space.
TEST(Briefings, TheMissionRewordsFiveObjectivesAndTypesTheBriefingElsewhere) {
  struct Case {
    C column;
    int level;
    const char* objective;
  } reworded[] = {
      {C::Airstrike, 4, "It’s Show Time destroy terrorists 2 Helicopter with your assault Gun also Kill 7 Terrorists."},
      {C::Day, 13, "Challenging level Target militants boss assistant in a cross firing while escaping from building."},
      {C::Day, 16, "Start the journey towards building with sniper rifle. Take your position behind the rocks and kill "
                   "all the 6 enemies outside the lake entrance."},
      {C::Day, 18, "Move carefully Use hint carefully to reach target. Use sniper to target main person of the group "
                   "after killing 5 to 7 persons."},
      {C::Day, 19, "Targets building top snipers and enemies from a distance but complete level within given time "
                   "otherwise you will be detected. Kill almost 8 enemies with main target."},
  };
  int differing = 0;
  for (C column : kColumns) {
    for (int level = 1; level <= Briefings::LevelCount(column); ++level) {
      // Compares optionals, so a text present on one side only would count as a difference too.
      if (Briefings::Objective(column, level) != Briefings::Briefing(column, level)) ++differing;
    }
  }
  EXPECT_EQ(differing, 5);
  for (const Case& c : reworded) {
    EXPECT_EQ(Briefings::Objective(c.column, c.level), c.objective) << c.level;
    EXPECT_NE(Briefings::Briefing(c.column, c.level), c.objective) << c.level;
  }
  EXPECT_FALSE(Briefings::Objective(C::Day, 21));
}

TEST(Briefings, StoryObjectivesAndTheColumnEachModeReads) {
  EXPECT_EQ(Briefings::StoryObjective(1), "Hey soldier: Terrorist captured our base .We will drop you in a safe zone.  "
                                          "Its time to clear the main ground from secure position and collect key");
  EXPECT_EQ(Briefings::StoryObjective(2), "It’s time to eliminate the main area of the site from the group and reach "
                                          "main data base So take your position and target … enemies");
  EXPECT_EQ(Briefings::StoryObjective(10), "Reach main building to get documents but be care full building is covered "
                                           "with highly trained enemies with weapons");
  // The story levels have a gap: 9 has no text although 10 does, so a caller cannot take a level
  // within the range as proof that a text exists.
  for (int level : {0, 9, 11}) EXPECT_FALSE(Briefings::StoryObjective(level)) << level;
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_TRUE(Briefings::StoryObjective(level)) << level;

  EXPECT_EQ(Briefings::ColumnFor(Mode::Day), C::Day);
  EXPECT_EQ(Briefings::ColumnFor(Mode::Night), C::Night);
  EXPECT_EQ(Briefings::ColumnFor(Mode::ChiefRescue), C::ChiefRescue);
  // CommandoNight has no column of its own and shares ChiefRescue's, so editing a ChiefRescue text
  // changes both modes.
  EXPECT_EQ(Briefings::ColumnFor(Mode::CommandoNight), C::ChiefRescue);
  EXPECT_EQ(Briefings::ColumnFor(Mode::Airstrike), C::Airstrike);
  // StoryMode gets no column because its texts come from StoryObjective; a value outside the six
  // modes gets none either.
  EXPECT_FALSE(Briefings::ColumnFor(Mode::StoryMode));
  EXPECT_FALSE(Briefings::ColumnFor(static_cast<Mode>(6)));
}

}  // namespace
}  // namespace game
