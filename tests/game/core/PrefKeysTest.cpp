/*
 * Pins the names under which preferences are saved, since renaming a key would leave the value in
 * an existing save unread. Fixed keys are checked from a table against literal spellings and read
 * from an empty store through both PlayerPrefs and PlayerPrefsManager. Keys built from a mode,
 * gun, skin or character number are checked as plain results, with no store bound by the test.
 */
#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/core/PlayerPrefsManager.h"
#include "tests/game/core/CoreFixture.h"

namespace game {
namespace {

using namespace prefkeys;
using engine::PlayerPrefs;
using Mode = GameConstantsLocal::Mode;

// Selects which typed getter reads a key, and so which absent value is expected: 0, 0.0 or the
// empty string.
enum class Kind { Int, Float, Text };

// Holds the constant beside an independently typed spelling, so editing the constant alone makes
// the test fail.
struct CatalogueEntry {
  std::string_view constant;
  const char* saved;  // as saved games hold it
  Kind kind;
};

// Both tables of fixed keys; each must read its absent value from a fresh store.
const CatalogueEntry kCatalogue[] = {
    {kCurrentCash, "CurrentCash", Kind::Int},
    {kDiamond, "Diamond", Kind::Int},
    {kSetRewardOnce, "SetRewardOnce", Kind::Int},
    {kEarnVirtualCurrency, "EarnVirtualCurrency", Kind::Int},
    {kSpendVirtualCurrency, "SpendVirtualCurrency", Kind::Int},
    {kUnlockedLevels, "UnlockedLevels", Kind::Int},
    {kUnlockedLevelsNightMode, "UnlockedLevelsNightMode", Kind::Int},
    {kUnlockedLevelsChiefRescueMode, "UnlockedLevelsChiefRescueMode", Kind::Int},
    {kUnlockedLevelsCommandoNightMode, "UnlockedLevelsCommandoNightMode", Kind::Int},
    {kUnlockedLevelsAirStrikeMode, "UnlockedLevelsAirStrikeMode", Kind::Int},
    {kUnlockedLevelsStory, "UnlockedLevelsStory", Kind::Int},
    {kAirstrikeMode, "AirstrikeMode", Kind::Int},
    {kChiefRescueMode, "ChiefRescueMode", Kind::Int},
    {kNightMode, "NightMode", Kind::Int},
    {kStoryMode, "StoryMode", Kind::Int},
    {kCutshotScene, "CutshotScene", Kind::Int},
    {kSelectedVehicle, "SelectedVehicle", Kind::Int},
    {kClickRateUS, "ClickRateUS", Kind::Int},
    {kCheckRateUS, "CheckRateUS", Kind::Int},
    {kPolicy, "POLICY", Kind::Int},
    {kCash, "Cash", Kind::Int},
    {kActivity, "Activity", Kind::Int},
    {kUnlockedLevel, "UnlockedLevel", Kind::Int},
    {kModePref, "ModePref", Kind::Text},
    {kCurrentCharacter, "CurrentCharacter", Kind::Int},
    {kSensitivity, "Sensitivity", Kind::Float},
    {kCurrentEnv, "CurrentEnv", Kind::Text},
    {kStatus, "status", Kind::Int},
};

using PrefKeysTest = CoreFixture;

// The loop never writes, so each read meets an absent key, and the final check on the store's
// entries covers the reads through both classes.
TEST_F(PrefKeysTest, FixedKeysAreSavedNamesAndReadTheirAbsentValues) {
  for (const CatalogueEntry& e : kCatalogue) {
    SCOPED_TRACE(e.saved);
    // One side is a string_view, so this compares the characters and not the pointers.
    EXPECT_EQ(e.constant, e.saved);
    switch (e.kind) {
      case Kind::Int: EXPECT_EQ(PlayerPrefs::GetInt(e.constant), 0); break;
      case Kind::Float: EXPECT_EQ(PlayerPrefs::GetFloat(e.constant), 0.0f); break;
      case Kind::Text: EXPECT_EQ(PlayerPrefs::GetString(e.constant), ""); break;
    }
  }
  EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 0);
  EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), 0);
  EXPECT_EQ(PlayerPrefsManager::EnvPref(), "");
  EXPECT_EQ(PlayerPrefsManager::ModePref(), "");
  EXPECT_EQ(PlayerPrefsManager::CharacterPref(), 0);
  // The same absent "Cash" key read as 0 in the loop above; the 500 comes from PlayerPrefsManager
  // and not from the store.
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 500);
  EXPECT_EQ(PlayerPrefsManager::CarStatus(), 0);
  EXPECT_TRUE(store_->Entries().empty()) << "reading must not write";
}

// Day and CommandoNight have a progress key but no unlock key, so callers must handle an empty
// result even for a valid mode. The casts to 6 and -1 stand for values outside the six modes,
// which yield neither key.
TEST(PrefKeys, EachModeHasItsProgressAndUnlockKey) {
  struct Case {
    Mode mode;
    std::optional<std::string_view> progress, unlock;
  };
  const Case cases[] = {
      {Mode::Day, "UnlockedLevels", std::nullopt},
      {Mode::Night, "UnlockedLevelsNightMode", "NightMode"},
      {Mode::ChiefRescue, "UnlockedLevelsChiefRescueMode", "ChiefRescueMode"},
      {Mode::CommandoNight, "UnlockedLevelsCommandoNightMode", std::nullopt},
      {Mode::Airstrike, "UnlockedLevelsAirStrikeMode", "AirstrikeMode"},
      {Mode::StoryMode, "UnlockedLevelsStory", "StoryMode"},
      {static_cast<Mode>(6), std::nullopt, std::nullopt},
      {static_cast<Mode>(-1), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(ProgressKey(c.mode), c.progress);
    EXPECT_EQ(ModeUnlockKey(c.mode), c.unlock);
  }
}

// Owned adds no suffix, so the gun's bare name is itself a key. The spelling "Magzine" is part of
// the saved key and has to stay as it is.
TEST(PrefKeys, PerGunKeysAreTheNameAndASuffix) {
  const std::pair<GunPref, const char*> cases[] = {
      {GunPref::Owned, "M4"},
      {GunPref::Scope, "M4Scope"},
      {GunPref::Range, "M4Range"},
      {GunPref::Stability, "M4Stability"},
      {GunPref::Magzine, "M4Magzine"},
      {GunPref::Damage, "M4Damage"},
      {GunPref::Silencer, "M4Silencer"},
      {GunPref::SilencerEnable, "M4SilencerEnable"},
      {GunPref::SelectedTexturePref, "M4SelectedTexturePref"},
  };
  for (const auto& [pref, key] : cases) EXPECT_EQ(GunKey("M4", pref), key);

  // The number is appended in plain decimal without padding: skin 2 gives "M4Texture2" and skin 12
  // gives "M4Texture12". Skin numbers below 1 have no key, whereas character numbers start at 0.
  EXPECT_EQ(GunSkinKey("M4", 2), "M4Texture2");
  EXPECT_EQ(GunSkinKey("M4", 12), "M4Texture12");
  EXPECT_EQ(GunSkinKey("M4", 0), std::nullopt) << "skin 0 is always owned";
  EXPECT_EQ(GunSkinKey("M4", -1), std::nullopt);
  EXPECT_EQ(CharacterKey(0), "car0");
  EXPECT_EQ(CharacterKey(10), "car10");
}

}  // namespace
}  // namespace game
