/*
 * Builds the setup of one level from two constant tables, one for Night and one shared by the
 * other modes. ForLevel copies the row of the mode and level into a LevelSetup, adds the extras of
 * that mode, then derives the timer fields and the objective text from what the row left there.
 * Nothing global changes until WriteRunState copies the targets of a finished setup into
 * GameConstantsLocal. Extras a row doesn't have are left unwritten, so the setup keeps its own
 * defaults for them.
 */
#include "game/mission/LevelTable.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/mission/Briefings.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;

// A row's additions in one mode.
struct Extras {
  // 0 is a valid entry, so "none" has to be negative; ApplyExtras tests for >= 0.
  int image = -1;  // entry of newEnemiesImages, -1 for none
  int minimumKills = 0;
  bool securityBreach = false;
  bool hideLevel12Object = false;
  // The level-19 event: armed, and its hidden victim counted ahead as a target of 1.
  bool level19Event = false;
  bool showLevel20Object = false;
};

// One level for every mode but Night. The base numbers apply to each of those modes, while the
// extras and the airstrike fields count only in their own mode, so CommandoNight and StoryMode get
// the base numbers alone.
struct SharedRow {
  int cash;
  int time;
  int diamond;
  Extras day = {};
  Extras chiefRescue = {};
  int airstrikeHelicopters = 0;
  bool airstrikeBox = false;
};

// A row serves a single mode, so one set of extras is enough.
struct NightRow {
  int cash;
  int time;
  int diamond;
  Extras extras = {};
};

// The position is the level: level n is entry n - 1. Level 3 pays 500 and 1 diamond in 160 s, adds
// nothing by day, shows image 5 with 5 kills required in ChiefRescue, and needs 1 helicopter in
// Airstrike. The array size is fixed, so a row left out would still compile and leave a zeroed
// level at the end.
constexpr std::array<SharedRow, LevelTable::kSharedLevels> kShared = {{
    {300, 190, 0},
    {400, 120, 0},
    {500, 160, 1, {}, {.image = 5, .minimumKills = 5}, 1},
    {800, 180, 0, {}, {}, 2, true},
    {900, 190, 1, {}, {}, 2},
    {1000, 180, 0, {}, {}, 3},
    {1100, 220, 0, {}, {}, 2},
    {1200, 200, 0, {}, {.image = 6, .minimumKills = 7}, 4, true},
    {1350, 210, 1, {}, {}, 2},
    {1400, 220, 0, {}, {}, 3, true},
    {1500, 280, 0, {.image = 0, .minimumKills = 3}, {.securityBreach = true}},
    {1600, 290, 0, {.image = 1, .minimumKills = 5, .hideLevel12Object = true}, {}, 3},
    {1700, 530, 1, {.image = 2}, {}, 3},
    {1800, 410, 0, {.image = 3}},
    {1850, 410, 0, {.image = 4, .minimumKills = 7}, {}, 4},
    {2000, 410, 0, {}, {}, 3},
    {2200, 450, 1, {}, {}, 4, true},
    {2400, 460, 0, {.image = 1, .minimumKills = 5}, {}, 4},
    {2500, 470, 0, {.image = 2, .minimumKills = 8, .level19Event = true}, {}, 5, true},
    {2550, 480, 0, {.showLevel20Object = true}, {}, 5, true},
}};

// Rows come in pairs that repeat the numbers of one shared level: night levels 2n - 1 and 2n match
// shared level n. The odd row carries that level's day extras and the even row its ChiefRescue
// extras; night levels 21 and 22 both match shared level 11, the first with image 0 and 3 kills,
// the second with the security breach. A change to one table needs the same change in the other to
// keep them matched.
constexpr std::array<NightRow, LevelTable::kNightLevels> kNight = {{
    {300, 190, 0},
    {300, 190, 0},
    {400, 120, 0},
    {400, 120, 0},
    {500, 160, 1},
    {500, 160, 1, {.image = 5, .minimumKills = 5}},
    {800, 180, 0},
    {800, 180, 0},
    {900, 190, 1},
    {900, 190, 1},
    {1000, 180, 0},
    {1000, 180, 0},
    {1100, 220, 0},
    {1100, 220, 0},
    {1200, 200, 0},
    {1200, 200, 0, {.image = 6, .minimumKills = 7}},
    {1350, 210, 1},
    {1350, 210, 1},
    {1400, 220, 0},
    {1400, 220, 0},
    {1500, 280, 0, {.image = 0, .minimumKills = 3}},
    {1500, 280, 0, {.securityBreach = true}},
    {1600, 290, 0, {.image = 1, .minimumKills = 5, .hideLevel12Object = true}},
    {1600, 290, 0},
    {1700, 530, 1, {.image = 2}},
    {1700, 530, 1},
    {1800, 410, 0, {.image = 3}},
    {1800, 410, 0},
    {1850, 410, 0, {.image = 4, .minimumKills = 7}},
    {1850, 410, 0},
    {2000, 410, 0},
    {2000, 410, 0},
    {2200, 450, 1},
    {2200, 450, 1},
    {2400, 460, 0, {.image = 1, .minimumKills = 5}},
    {2400, 460, 0},
    {2500, 470, 0, {.image = 2, .minimumKills = 8, .level19Event = true}},
    {2500, 470, 0},
    {2550, 480, 0, {.showLevel20Object = true}},
    {2550, 480, 0},
}};

constexpr float kNightExtraSeconds = 60;

void ApplyRow(LevelSetup& s, int cash, int time, int diamond) {
  s.levelReward = cash;
  s.levelTime = static_cast<float>(time);
  s.levelRewardDiamond = diamond;
}

void ApplyExtras(LevelSetup& s, const Extras& e) {
  if (e.image >= 0) s.newEnemiesImage = e.image;
  if (e.minimumKills > 0) s.minimumKillsRequired = e.minimumKills;
  if (e.securityBreach) s.SecurityBreaching = true;
  if (e.hideLevel12Object) s.deactivateDisableObjectLevel12 = true;
  if (e.level19Event) {
    s.level19Check = true;
    s.victomToBeKilled = 1;
  }
  if (e.showLevel20Object) s.activateEnableObjectLevel20 = true;
}

// Copies the view into a string the setup owns, and keeps "no text" distinct from an empty one.
std::optional<std::string> Text(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

bool InRange(int levelNo, int count) { return levelNo >= 1 && levelNo <= count; }

// Returns before writing anything when the level has no row. A shared row fills the Day,
// ChiefRescue and Airstrike texts whatever the mode is; ColumnText later picks the one to show.
void ApplyTableRow(LevelSetup& s, Mode mode, int levelNo) {
  if (mode == Mode::Night) {
    if (!InRange(levelNo, LevelTable::kNightLevels)) return;
    const NightRow& row = kNight[static_cast<size_t>(levelNo - 1)];
    ApplyRow(s, row.cash, row.time, row.diamond);
    ApplyExtras(s, row.extras);
    s.missionStatementStringNightMode = Text(Briefings::Objective(BriefingColumn::Night, levelNo));
    return;
  }
  if (!InRange(levelNo, LevelTable::kSharedLevels)) return;
  const SharedRow& row = kShared[static_cast<size_t>(levelNo - 1)];
  ApplyRow(s, row.cash, row.time, row.diamond);
  s.missionStatementString = Text(Briefings::Objective(BriefingColumn::Day, levelNo));
  s.missionStatementStringChiefRescueMode = Text(Briefings::Objective(BriefingColumn::ChiefRescue, levelNo));
  s.missionStatementStringAirstrikeMode = Text(Briefings::Objective(BriefingColumn::Airstrike, levelNo));
  if (mode == Mode::Day) ApplyExtras(s, row.day);
  if (mode == Mode::ChiefRescue) ApplyExtras(s, row.chiefRescue);
  if (mode == Mode::Airstrike) {
    // A 0 leaves the target unset, so WriteRunState doesn't touch the run state's value.
    if (row.airstrikeHelicopters > 0) s.helicoptersToBeDestroyed = row.airstrikeHelicopters;
    if (row.airstrikeBox) s.activateCountBox = true;
  }
}

// The column field the mode types from, as the controller holds it after the row.
std::optional<std::string> ColumnText(const LevelSetup& s, Mode mode) {
  const std::optional<std::string>* field = nullptr;
  switch (mode) {
    case Mode::Day:
      field = &s.missionStatementString;
      break;
    case Mode::Night:
      field = &s.missionStatementStringNightMode;
      break;
    case Mode::ChiefRescue:
    // CommandoNight borrows the ChiefRescue text, although ApplyTableRow gives it none of the
    // ChiefRescue extras.
    case Mode::CommandoNight:
      field = &s.missionStatementStringChiefRescueMode;
      break;
    case Mode::Airstrike:
      field = &s.missionStatementStringAirstrikeMode;
      break;
    case Mode::StoryMode:
      break;
  }
  if (!field) return std::nullopt;
  // A missing text becomes an empty string, so only StoryMode returns nullopt and the other modes
  // still get their objective heading.
  return field->value_or(std::string());
}

}  // namespace

LevelSetup LevelTable::ForLevel(GameConstantsLocal::Mode mode, int levelNo) {
  LevelSetup s;
  ApplyTableRow(s, mode, levelNo);
  // Must come before the timer fields, which all derive from levelTime. Night level 1 has 190 s in
  // its row and becomes 250 s: mins 4, seconds 10, label "04:10".
  if (mode == Mode::Night || mode == Mode::CommandoNight) s.levelTime += kNightExtraSeconds;

  s.timeCount = s.levelTime;
  s.mins = std::floor(s.levelTime / 60);
  s.seconds = std::fmod(s.levelTime, 60.0f);
  s.timerText = TimerText(s.levelTime);

  s.objectiveSoundNightClip = levelNo == 1 && mode == Mode::Night;
  s.missionNoText = "Mission  " + std::to_string(levelNo);

  if (mode == Mode::StoryMode) {
    s.typedObjective = Text(Briefings::StoryObjective(levelNo));
    s.confirmObjectiveAtOnce = levelNo == 9;
  } else if (std::optional<std::string> text = ColumnText(s, mode)) {
    // Built before the move below, which empties the text.
    s.missionStatementPaused = "Objective\n" + *text;
    s.typedObjective = std::move(text);
  }
  s.pauseGame = mode != Mode::StoryMode;
  return s;
}

// Unset targets leave the run state as it is, and the breach flag is only ever raised here, so
// values from an earlier level must be cleared beforehand.
void LevelTable::WriteRunState(const LevelSetup& setup) {
  if (setup.helicoptersToBeDestroyed) GameConstantsLocal::helicoptersToBeDestroyed = *setup.helicoptersToBeDestroyed;
  if (setup.victomToBeKilled) GameConstantsLocal::victomToBeKilled = *setup.victomToBeKilled;
  if (setup.SecurityBreaching) GameConstantsLocal::SecurityBreaching = true;
}

std::string LevelTable::TimerText(float timeSeconds) {
  long minutes = std::lround(std::floor(timeSeconds / 60));
  // Whole seconds gone down, as a clock shows them: never ":60".
  long seconds = std::lround(std::floor(std::fmod(timeSeconds, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, seconds);
  return text;
}

}  // namespace game
