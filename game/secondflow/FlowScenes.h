#pragma once

#include <string_view>

// The scene names of the character-select flow. The main flow's build list already holds
// "ModeSelection", "LevelSelection" and "GamePlay", so this flow's screens of those kinds
// carry names of their own, and its activity level is the scene the level controller
// names for restart, next level and menu: "StoryMode".
namespace game::flowscenes {

inline constexpr std::string_view kBase = "SecondFlow";
inline constexpr std::string_view kMainMenu = "Main_Menu";
inline constexpr std::string_view kCharacterSelector = "Character_Selector";
inline constexpr std::string_view kModeSelection = "Flow_ModeSelection";
inline constexpr std::string_view kLevelSelection = "Flow_LevelSelection";
inline constexpr std::string_view kActivityLevel = "StoryMode";
inline constexpr std::string_view kFreeMode = "FreeMode";
// What the mode selection stores under "ModePref" for the career levels.
inline constexpr std::string_view kCareerModePref = "GamePlay";

}  // namespace game::flowscenes
