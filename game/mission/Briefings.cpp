/*
 * Holds the mission texts as constant tables and answers lookups by column and level. A mode is
 * first turned into a column with ColumnFor; Briefing then reads the text for the level screen,
 * while Objective tries a short list of differing wordings before it falls back to Briefing. Story
 * mode has no column and goes through StoryObjective instead. Levels count from 1 and table rows
 * from 0, and a lookup with no text returns nullopt. The returned views point at string literals,
 * so they stay valid for the whole run.
 */
#include "game/mission/Briefings.h"

#include <array>

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;
using Column = std::array<std::string_view, 20>;

// Row i belongs to level i + 1, so the order of the lines is data: moving one gives two levels the
// wrong text. The array size is fixed at 20, but a dropped line still compiles and leaves an empty
// view at the end, so count the rows after an edit. The last row is also used by kNight for night
// level 39.
constexpr Column kDay = {
    "Get your top position and clear the front side of the base. Kill number of enemies within time limits.",
    "Enemies are guarding the main gate of the base. Take your sniper position and clear the gate before time runs out.",
    "Hey Soldier! Terrorists are moving inside the base camp. Clear the camp and kill all the enemies within time limits.",
    "Move towards the fuel tanks and eliminate all the terrorists hiding around them. Don’t let anyone escape.",
    "Terrorists are loading weapons in the trucks. Stop them and kill all the enemies near the ware house.",
    "Clear the watch towers from a distance. Kill all the snipers on the towers first and then clear the ground.",
    "Experience thrilling life of a commando by putting yourself in danger Attack the terrorist's main area.",
    "Enemies are hiding in the houses of the village. Take your position on the hill and clear the village.",
    "It’s time to clear the bridge. Kill all the enemies on both sides of the bridge within time limits.",
    "Reach the helipad of the base and kill all the terrorists around it. Be careful enemies are well trained.",
    "Target the militants commander hiding in the camp. Kill 3 terrorists first then eliminate the commander.",
    "Kill 5 terrorists guarding the compound and then target the weapon dealer before he escapes.",
    "Challenging level Target the boss assistant of the militants while he is escaping from the building in a cross firing.",
    "Terrorists spy is on the roof top of the building. Find him and eliminate him before he sends the information.",
    "Clear the front yard by killing 7 terrorists then target the bomb expert of the group.",
    "Start the journey towards the building with your sniper rifle. Take position behind the rocks and clear the lake entrance.",
    "Enemies are everywhere in the forest around the building. Clear the forest and kill all the terrorists within given time.",
    "Move carefully Use hint carefully to reach target. Use sniper to target main person of the group after killing 5 to 7 persons ",
    "Target the snipers on the building top and the enemies from a distance. Complete the level within given time otherwise you will be detected.",
    "Enter into the main building target left to right enemies and move towards the main nuclear location while killing all the terrorists.",
};

// Serves ChiefRescue and CommandoNight alike, and kNight takes nine of its rows by index. A
// changed text or a changed order here therefore shows up in night levels too. The table has to
// stay above kNight, which refers to it by name.
constexpr Column kChiefRescue = {
    "Ready to clear the building and kill 6 hidden enemies.",
    "Enemies captured our chief in the building. Enter from the back door and kill 7 enemies guarding the hall.",
    "Kill 5 enemies in the corridor then target the militant who is keeping chief as hostage.",
    "Clear the ground floor of the building and kill 8 terrorists. Chief is waiting for you on the next floor.",
    "Move upstairs carefully and clear the rooms one by one. Kill 9 enemies to reach the chief.",
    "Terrorists are moving chief to another building. Stop them and kill 10 enemies in the parking area.",
    "It’s time to enter the basement. Clear the basement and kill 10 hidden enemies with your assault gun.",
    "Kill 7 guards of the prison rooms and then target the jailer who has keys of the chief room.",
    "Hey Soldier! Enemies are waiting for you at the stairs. Kill 11 enemies and clear the way to the roof.",
    "Clear the kitchen and dining hall of the building. Kill 12 terrorists without being detected.",
    "Break into the security room of the building and hold your position until the security is breached.",
    "Enemies are coming from both sides of the building. Kill 12 enemies and protect yourself from the cross fire.",
    "Use silencer and move silently in the main hall. Kill 12 terrorists before they raise the alarm.",
    "Its time to clear the building main rooms to rescue your target  first of all clear all rooms and kill 13 enemies.",
    "Clear the office floor of the building and kill 14 enemies. Chief is hidden in one of the offices.",
    "Terrorists called more guards. Kill 14 enemies in the lobby and keep the way clear for the rescue.",
    "Take the lift to the top floor and clear the corridor. Kill 15 enemies hiding behind the doors.",
    "Enemies are guarding the room of the chief. Kill 15 guards carefully and don’t let them harm the chief.",
    "Hey Soldier! Kill 2 tower guards and 16 militants But use silencer to clear this level.",
    "Target the main boss of the militants inside the building after all the guards eliminating with sniper rifle and rescue chief.",
};

// The numbers of enemies and helicopters are plain words as far as the lookups here are concerned;
// changing one alters only what the player reads. Level 4 has a second wording in
// kMissionWordings, so an edit to that row does not reach its objective.
constexpr Column kAirstrike = {
    "Take your Mountain top position to clear the base from Terrorists Show your Best training skills and Kill 5 enemies.",
    "Clear the mountain road from the terrorists convoy. Kill 6 enemies before they reach the base.",
    "Hey Soldier! Clear the main entrance of the Base kill 5 enemies and take down 1 Chopper.",
    "It’s Show Time destroy terrorists 2 Helicopters with your assault Gun also Kill 7 Terrorists.",
    "It's time to move! Clear the mountains and ground from enemies kill 6 Enemies and take down 2 choppers.",
    "Enemies called air support. Kill 8 terrorists and destroy 3 helicopters before they reach your position.",
    "Clear the valley from enemies kill 8 Terrorists and take down 2 choppers flying over the valley.",
    "Hey Soldier! It’s a big attack. Kill 9 enemies and destroy 4 helicopters of the terrorists.",
    "Protect the supply road. Kill 9 terrorists and take down 2 choppers with your assault gun.",
    "Terrorists are bringing more helicopters. Kill 10 enemies and destroy 3 helicopters to clear the base.",
    "No air support for the enemies this time. Clear the base camp and kill 12 terrorists within time limits.",
    "Choppers are guarding the oil field. Kill 10 enemies and take down 3 choppers.",
    "Clear the airfield of the terrorists. Kill 12 enemies and destroy 3 helicopters before they take off.",
    "It’s time for a ground attack. Clear the mountain base and kill 14 terrorists with your best gun.",
    "Enemies are attacking from the sky and ground. Kill 12 Terrorists and destroy 4 helicopters.",
    "Hey Soldier! Clear the dam area kill 14 enemies and take down 3 choppers.",
    "Terrorists are running away with helicopters. Kill 15 enemies and destroy 4 helicopters to stop them.",
    "Clear the hills from the militants kill 16 Terrorists and take down 4 choppers.",
    "It’s the final attack of the enemies. Kill 16 terrorists and destroy 5 helicopters with your assault gun.",
    "Its time to finish this war! Target the main victim of the terrorists group with guards, Kill 18 Terrorists also destroy 5 helicopters.",
};

// Differs from kChiefRescue[18] only in the small b of "but", which is why it is a separate
// constant and not a reference to that row. Night levels 38 and 40 both use it. In the table
// below, night level 2k borrows row k - 1 of kChiefRescue where it borrows from that table at all:
// level 24 has k = 12 and reads kChiefRescue[11], the text of rescue level 12.
constexpr std::string_view kLastTowerGuards =
    "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear this level.";

// Night levels come in pairs over the shared rows; some pairs reuse a text word for word.
constexpr std::array<std::string_view, 40> kNight = {
    "Get your top position in the Dark and clear the front side of the base. Kill number of enemies with in this night strike.",
    "Terrorists are sleeping in their tents. Clear the camp in the dark and kill all the enemies with in time.",
    "Get close to the main gate of the base in the dark. Kill all the guards of the gate with in this night strike.",
    "It’s a dark night and enemies can’t see you. Clear the gate area and kill all the enemies.",
    "Night vision is on. Clear the base camp and kill all the terrorists before the sun rises.",
    "Kill 5 enemies in the dark then target the hostage keeper of the terrorists before he wakes up the base.",
    "Move towards the fuel tanks in the dark and eliminate all the terrorists hiding around them.",
    "Enemies are on patrol around the fuel tanks. Kill all the guards silently in this night strike.",
    "Terrorists are loading weapons in the trucks at night. Stop them and kill all the enemies.",
    kChiefRescue[4],
    "Clear the watch towers in the dark. Kill the snipers on the towers first and then clear the ground.",
    kChiefRescue[5],
    "Experience a night attack of a commando. Attack the terrorist's main area while they are sleeping.",
    kChiefRescue[6],
    "Enemies are hiding in the houses of the village tonight. Take your position on the hill and clear the village.",
    "Kill 7 guards of the prison in the dark and then target the jailer who has the keys.",
    "It’s time to clear the bridge at night. Kill all the enemies on both sides of the bridge.",
    "Use the darkness to cross the river. Kill all the terrorists guarding the river side.",
    "Reach the helipad of the base at night and kill all the terrorists around it.",
    kChiefRescue[9],
    "Target the militants commander in the night camp. Kill 3 terrorists first then eliminate the commander.",
    "Break into the security room of the base at night and hold your position until the security is breached.",
    "Kill 5 terrorists guarding the compound in the dark and then target the weapon dealer.",
    kChiefRescue[11],
    "Challenging night Target militants boss assistant while he is escaping from the building in the dark.",
    kChiefRescue[12],
    "Terrorists spy is on the roof top at night. Find him with your night vision and eliminate him.",
    "Clear the back side of the building in the dark. Kill all the enemies before they call more guards.",
    "Clear the front yard at night by killing 7 terrorists then target the bomb expert of the group.",
    kChiefRescue[14],
    "Start the night journey towards the building with sniper rifle. Kill all the enemies outside the lake entrance.",
    kChiefRescue[15],
    "Enemies are everywhere in the dark forest. Clear the forest and kill all the terrorists with in time.",
    "Night patrol is coming back to the base. Take your position and kill all of them one by one.",
    "Move carefully in the dark to reach target. Use sniper to target main person of the group after killing 5 persons.",
    kChiefRescue[17],
    "Target building top snipers and enemies in the dark. Kill almost 8 enemies with main target before you are detected.",
    kLastTowerGuards,
    kDay[19],
    kLastTowerGuards,
};

// Read only by StoryObjective, since ColumnFor gives story mode no column. The empty ninth row has
// to stay, because it keeps level 10 at index 9; without it the last text would move to level 9.
constexpr std::array<std::string_view, 10> kStory = {
    "Hey soldier: Terrorist captured our base .We will drop you in a safe zone.  Its time to clear the main ground from secure position and collect key",
    "It’s time to eliminate the main area of the site from the group and reach main data base So take your position and target … enemies",
    "Find bomb from their main security center. Its do or die situation So be careful. Clear the base.",
    "Soldier now it’s time to kill all the enemies around the tanks destroy tanks one by one so take a long breath reload your weapon",
    "Destroy weaponry ware house with bombs. Target all the enemies with your rifles to reach ware house",
    "Time is too short to rescue spy from terrorists. Kill all the enemies behind the rocks but within time limits",
    "Enemies captured spy its may be security risk for you and your movements. So free first spy and kill Enemies",
    "Hey soldier its time to destroy train with Bomb. To reach target first clear all enemies. We are providing u the video of that area from a drone camera",
    {},  // level 9 opens without an objective
    "Reach main building to get documents but be care full building is covered with highly trained enemies with weapons",
};

// Where the mission's objective reads otherwise than the level screen's briefing.
struct MissionWording {
  // Column and level together are the key. The level counts from 1, as callers pass it, and is not
  // a row index.
  BriefingColumn column;
  int level;
  std::string_view text;
};

// Lists only the exceptions; a level that is not here has the same text in both places. Objective
// takes the first match, so a second entry for the same column and level would never be read. The
// array size must grow with each added entry.
constexpr std::array<MissionWording, 5> kMissionWordings = {{
    {BriefingColumn::Airstrike, 4,
     "It’s Show Time destroy terrorists 2 Helicopter with your assault Gun also Kill 7 Terrorists."},
    {BriefingColumn::Day, 13,
     "Challenging level Target militants boss assistant in a cross firing while escaping from building."},
    {BriefingColumn::Day, 16,
     "Start the journey towards building with sniper rifle. Take your position behind the rocks and kill all the 6 "
     "enemies outside the lake entrance."},
    {BriefingColumn::Day, 18,
     "Move carefully Use hint carefully to reach target. Use sniper to target main person of the group after killing "
     "5 to 7 persons."},
    {BriefingColumn::Day, 19,
     "Targets building top snipers and enemies from a distance but complete level within given time otherwise you "
     "will be detected. Kill almost 8 enemies with main target."},
}};

}  // namespace

// CommandoNight has no table of its own and shares the ChiefRescue texts. Story mode yields
// nullopt, which tells the caller to use StoryObjective. The switch names each mode without a
// default, so a compiler that warns about unhandled enum values can point out a newly added mode.
std::optional<BriefingColumn> Briefings::ColumnFor(GameConstantsLocal::Mode mode) {
  switch (mode) {
    case Mode::Day:
      return BriefingColumn::Day;
    case Mode::Night:
      return BriefingColumn::Night;
    case Mode::ChiefRescue:
    case Mode::CommandoNight:
      return BriefingColumn::ChiefRescue;
    case Mode::Airstrike:
      return BriefingColumn::Airstrike;
    case Mode::StoryMode:
      break;
  }
  return std::nullopt;
}

// Night has 40 rows. The size of kDay stands for the other three columns, which holds because they
// all share the Column type of 20 rows; a table of another length would need its own case here, as
// Briefing relies on this count for its bounds check.
int Briefings::LevelCount(BriefingColumn column) {
  return column == BriefingColumn::Night ? static_cast<int>(kNight.size()) : static_cast<int>(kDay.size());
}

std::optional<std::string_view> Briefings::Briefing(BriefingColumn column, int level) {
  // This check must come before the subtraction and the cast: level 0 would turn into a huge
  // unsigned index. The limit depends on the column, so level 21 is valid for Night, where it
  // reads kNight[20], and gives nullopt for Day.
  if (level < 1 || level > LevelCount(column)) return std::nullopt;
  size_t i = static_cast<size_t>(level - 1);
  switch (column) {
    case BriefingColumn::Day:
      return kDay[i];
    case BriefingColumn::Night:
      return kNight[i];
    case BriefingColumn::ChiefRescue:
      return kChiefRescue[i];
    case BriefingColumn::Airstrike:
      return kAirstrike[i];
  }
  // Reached only if column holds a value outside the four cases, which a cast could produce; it
  // also gives every path a return value.
  return std::nullopt;
}

// The mission's own wording wins over the briefing. Day level 13 is listed and returns the text
// from kMissionWordings; Day level 12 is not, so the loop runs through and Briefing supplies
// kDay[11]. Scanning the whole list is cheap at five entries.
std::optional<std::string_view> Briefings::Objective(BriefingColumn column, int level) {
  for (const MissionWording& w : kMissionWordings) {
    if (w.column == column && w.level == level) return w.text;
  }
  // Levels out of range are turned away here by Briefing, so the loop above needs no range check
  // of its own.
  return Briefing(column, level);
}

// Takes its limit from the table size, so the range follows when rows are added to kStory. Level
// 10 reads index 9, the last row.
std::optional<std::string_view> Briefings::StoryObjective(int level) {
  if (level < 1 || level > static_cast<int>(kStory.size())) return std::nullopt;
  std::string_view text = kStory[static_cast<size_t>(level - 1)];
  // Turns a blank row into nullopt, so a caller meets a single form of "no objective": level 9
  // answers just as level 0 or 11 does, and no empty text is passed on for display.
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace game
