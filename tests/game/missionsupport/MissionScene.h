#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameConstantsLocal.h"
#include "platform/core/SceneManager.h"

namespace missiontest {

// What the level being played holds; every other level object is empty.
struct MissionLayout {
  int soldiers = 3;
  int victims = 0;
  // Airstrike: gunships under child 1 of the level object, released late.
  int lateHelicopters = 0;
  // Metres from the spawn point: beyond a soldier's sight they never fire.
  float enemyDistance = 120;
};

// The mission scene as a scene file: the player template, one level object and spawn
// point per level in every mode's container, the panels, labels, sounds and cutscene
// objects of the controller, and the controller itself, last.
nlohmann::json MissionSceneFile(const MissionLayout& layout, game::GameConstantsLocal::Mode mode, int levelNo);

inline constexpr int kMissionScene = 5;
// Writes the mission scene into `dir` with empty scenes for the other screens and
// returns the build list, the mission at index 5.
std::vector<engine::BuildEntry> WriteMissionBuild(const std::filesystem::path& dir, const MissionLayout& layout,
                                                  game::GameConstantsLocal::Mode mode, int levelNo);

}  // namespace missiontest
