#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// What the level table makes of a mode and level number, for the mission controller to
// apply at start-up. Named after the fields they go to. Whatever a level's row leaves
// unset is absent (optional) or the start-up value (0, false), so applying a setup for a
// level without a row changes nothing but the timer and the panel.
struct LevelSetup {
  // Controller fields.
  int32_t levelReward = 0;
  int32_t levelRewardDiamond = 0;
  int32_t minimumKillsRequired = 0;
  bool level19Check = false;
  // Night modes' extra minute included; timeCount starts at it.
  float levelTime = 0;
  float timeCount = 0;
  float mins = 0;
  float seconds = 0;

  // Run state; LevelTable::WriteRunState applies these.
  std::optional<int32_t> helicoptersToBeDestroyed;
  std::optional<int32_t> victomToBeKilled;
  bool SecurityBreaching = false;

  // Scene objects: the entry of newEnemiesImages to activate, and the level's switches.
  std::optional<int> newEnemiesImage;
  bool deactivateDisableObjectLevel12 = false;
  bool activateEnableObjectLevel20 = false;
  bool activateCountBox = false;

  // The column texts the row writes into the controller's fields of the same names.
  std::optional<std::string> missionStatementString;
  std::optional<std::string> missionStatementStringNightMode;
  std::optional<std::string> missionStatementStringChiefRescueMode;
  std::optional<std::string> missionStatementStringAirstrikeMode;

  // The objective panel.
  std::string timerText;            // the timer label, "04:10"
  bool objectiveSoundNightClip = false;  // objectiveSound takes nightModeCutScene first
  std::string missionNoText;        // "Mission  7"
  // What missionStatementTyper types; none: no typing at all. Picked from the column
  // fields as a controller fresh from start-up holds them, so a level without a row
  // types an empty text.
  std::optional<std::string> typedObjective;
  // The pause panel's copy, "Objective\n" + the text; none: the label keeps its text.
  std::optional<std::string> missionStatementPaused;
  // StoryMode level 9: confirm the objective panel at once (OnClickObjectivePanelOk).
  bool confirmObjectiveAtOnce = false;
  // Time scale 0 and the player's pause flag on: every mode but StoryMode.
  bool pauseGame = true;
};

}  // namespace game
