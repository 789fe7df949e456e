/*
 * Turns modes, guns, skins and characters into the names of their saved preferences. The two mode
 * lookups hand out views of fixed constants, which stay valid for the whole run, while the gun,
 * skin and character keys are built as new strings on each call. Nothing here touches the store:
 * the caller takes the key to PlayerPrefs, first checking the optional ones for a value.
 */
#include "game/core/PrefKeys.h"

namespace game::prefkeys {

using Mode = GameConstantsLocal::Mode;

std::optional<std::string_view> ProgressKey(Mode mode) {
  switch (mode) {
    case Mode::Day: return kUnlockedLevels;
    case Mode::Night: return kUnlockedLevelsNightMode;
    case Mode::ChiefRescue: return kUnlockedLevelsChiefRescueMode;
    case Mode::CommandoNight: return kUnlockedLevelsCommandoNightMode;
    case Mode::Airstrike: return kUnlockedLevelsAirStrikeMode;
    case Mode::StoryMode: return kUnlockedLevelsStory;
  }
  // Reached only by a value that matches no case, such as an integer cast to Mode.
  return std::nullopt;
}

std::optional<std::string_view> ModeUnlockKey(Mode mode) {
  switch (mode) {
    case Mode::Airstrike: return kAirstrikeMode;
    case Mode::ChiefRescue: return kChiefRescueMode;
    case Mode::Night: return kNightMode;
    case Mode::StoryMode: return kStoryMode;
    case Mode::Day:
    case Mode::CommandoNight: break;
  }
  return std::nullopt;
}

// A gun named "M4" gives "M4Range" for Range and plain "M4" for Owned, whose suffix stays empty.
std::string GunKey(std::string_view gun, GunPref pref) {
  std::string_view suffix;
  switch (pref) {
    case GunPref::Owned: break;
    case GunPref::Scope: suffix = "Scope"; break;
    case GunPref::Range: suffix = "Range"; break;
    case GunPref::Stability: suffix = "Stability"; break;
    case GunPref::Magzine: suffix = "Magzine"; break;
    case GunPref::Damage: suffix = "Damage"; break;
    case GunPref::Silencer: suffix = "Silencer"; break;
    case GunPref::SilencerEnable: suffix = "SilencerEnable"; break;
    case GunPref::SelectedTexturePref: suffix = "SelectedTexturePref"; break;
  }
  return std::string(gun).append(suffix);
}

std::optional<std::string> GunSkinKey(std::string_view gun, int skin) {
  // Negative numbers get no key either; skin 2 of "M4" gives "M4Texture2".
  if (skin < 1) return std::nullopt;
  return std::string(gun).append("Texture").append(std::to_string(skin));
}

// Index 3 gives "car3".
std::string CharacterKey(int index) { return "car" + std::to_string(index); }

}  // namespace game::prefkeys
