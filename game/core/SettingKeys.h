/*
 * Gathers the names of the game's settings as compile-time constants and pairs the ones spelled
 * out here with the kind of value each holds. Keys that belong to the platform are aliased or
 * brought in by using-declarations, so their text has a single source. kAll lets code walk the
 * game's own keys with their kinds, and kWebPages picks out the addresses.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/input/InputBindings.h"
#include "platform/system/DeviceSettingKeys.h"
#include "platform/settings/SettingKind.h"

// Every key the game reads from content/settings.toml, beside the input keys that the
// platform's input bindings read. Code names a key through these constants so that the
// test of the shipped file covers every read.
namespace game::settingkeys {

// The dots follow TOML's nesting: this is store_page in the table web. The text must match the
// settings file letter for letter, since TOML keys are case-sensitive.
inline constexpr std::string_view kStorePage = "web.store_page";
inline constexpr std::string_view kDeveloperPage = "web.developer_page";
inline constexpr std::string_view kPrivacyPolicy = "web.privacy_policy";

// Listed in kAll as Float, so a fractional value is valid here.
inline constexpr std::string_view kSplashTime = "game.splash_time";

// Of these three, the field of view is a Float and the two interface switches are Boolean.
inline constexpr std::string_view kViewFieldOfView = "view.field_of_view";
inline constexpr std::string_view kInterfaceCaptions = "interface.captions";
inline constexpr std::string_view kInterfaceColourBlindPalette = "interface.colour_blind_palette";

// What the settings menu changes beside them: the input bindings' and the window's keys.
inline constexpr std::string_view kInputLookSensitivity = engine::InputBindings::kLookSensitivityKey;
// Aliased instead of spelled again, so a changed key in InputBindings reaches the game at the next
// build. Neither these aliases nor the names brought in below have a row in kAll.
inline constexpr std::string_view kInputInvertLook = engine::InputBindings::kInvertLookKey;
inline constexpr std::string_view kInputBindingsPrefix = engine::InputBindings::kBindingsPrefix;
using engine::settingkeys::kAudioEffectsVolume;
using engine::settingkeys::kAudioMasterVolume;
using engine::settingkeys::kAudioMusicVolume;
using engine::settingkeys::kDisplayFullscreen;
using engine::settingkeys::kDisplayResolutionScale;
using engine::settingkeys::kDisplayShadows;
using engine::settingkeys::kDisplayUiScale;
using engine::settingkeys::kDisplayWindowHeight;
using engine::settingkeys::kDisplayWindowWidth;

// All the ads keys are Text in kAll, the game id included, so an id is handled as a string and not
// as a number.
inline constexpr std::string_view kAdsDevice = "ads.device";
inline constexpr std::string_view kAdsAppId = "ads.sdk.app_id";
inline constexpr std::string_view kAdsBannerUnit = "ads.sdk.banner_unit";
inline constexpr std::string_view kAdsInterstitialUnit = "ads.sdk.interstitial_unit";
inline constexpr std::string_view kAdsRewardedUnit = "ads.sdk.rewarded_unit";
inline constexpr std::string_view kAdsNetworkGameId = "ads.second_network.game_id";
inline constexpr std::string_view kAdsRewardedPlacement = "ads.second_network.rewarded_placement";
inline constexpr std::string_view kAdsVideoPlacement = "ads.second_network.video_placement";
inline constexpr std::string_view kTestDeviceGalaxyE7 = "ads.test_devices.galaxyE7";
inline constexpr std::string_view kTestDeviceJ7 = "ads.test_devices.J7";
inline constexpr std::string_view kTestDeviceGalaxyTabA = "ads.test_devices.galaxyTabA";
inline constexpr std::string_view kTestDeviceFallback = "ads.test_devices.fallback";

// One row of kAll: a key and the kind of value expected under it. The view points at a string
// literal, so a row can be copied freely.
struct SettingKeyInfo {
  std::string_view key;
  engine::SettingKind kind;
};

// Has one row for each key spelled out as a literal above. The array takes its size from the rows,
// so a new key needs only a new row, but the compiler does not notice a forgotten one.
inline constexpr std::array kAll = {
    SettingKeyInfo{kStorePage, engine::SettingKind::Text},
    SettingKeyInfo{kDeveloperPage, engine::SettingKind::Text},
    SettingKeyInfo{kPrivacyPolicy, engine::SettingKind::Text},
    SettingKeyInfo{kSplashTime, engine::SettingKind::Float},
    SettingKeyInfo{kViewFieldOfView, engine::SettingKind::Float},
    SettingKeyInfo{kInterfaceCaptions, engine::SettingKind::Boolean},
    SettingKeyInfo{kInterfaceColourBlindPalette, engine::SettingKind::Boolean},
    SettingKeyInfo{kAdsDevice, engine::SettingKind::Text},
    SettingKeyInfo{kAdsAppId, engine::SettingKind::Text},
    SettingKeyInfo{kAdsBannerUnit, engine::SettingKind::Text},
    SettingKeyInfo{kAdsInterstitialUnit, engine::SettingKind::Text},
    SettingKeyInfo{kAdsRewardedUnit, engine::SettingKind::Text},
    SettingKeyInfo{kAdsNetworkGameId, engine::SettingKind::Text},
    SettingKeyInfo{kAdsRewardedPlacement, engine::SettingKind::Text},
    SettingKeyInfo{kAdsVideoPlacement, engine::SettingKind::Text},
    SettingKeyInfo{kTestDeviceGalaxyE7, engine::SettingKind::Text},
    SettingKeyInfo{kTestDeviceJ7, engine::SettingKind::Text},
    SettingKeyInfo{kTestDeviceGalaxyTabA, engine::SettingKind::Text},
    SettingKeyInfo{kTestDeviceFallback, engine::SettingKind::Text},
};

// The web addresses among them, all opened through Application::OpenSettingUrl.
inline constexpr std::array kWebPages = {kStorePage, kDeveloperPage, kPrivacyPolicy};

}  // namespace game::settingkeys
