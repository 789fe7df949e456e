/*
 * Gives names to the dotted paths under which settings are stored and pairs each fixed path with
 * the kind its value must have. A path lists the nested TOML tables and then the key, joined by
 * dots, just as Settings builds it while reading. The constants can be passed to the getters and
 * setters of Settings, while kAll lets code walk the paths with their kinds. Nothing here reads a
 * file, so a renamed key has to change both here and in content/settings.toml.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/settings/SettingKind.h"

// Every key the game reads from content/settings.toml. Code names a key through these
// constants so that the test of the shipped file covers every read.
namespace engine::settingkeys {

// Lookup compares the whole path, case included: "web.store_page" finds store_page in the table
// web, and "web.Store_Page" makes the getter throw.
inline constexpr std::string_view kStorePage = "web.store_page";
inline constexpr std::string_view kDeveloperPage = "web.developer_page";
inline constexpr std::string_view kPrivacyPolicy = "web.privacy_policy";

// Listed as a float, yet a user file may write a whole number: 3 is stored as 3.0 when the shipped
// value is a float.
inline constexpr std::string_view kSplashTime = "game.splash_time";

inline constexpr std::string_view kAdsDevice = "ads.device";
// Three parts mean a table inside a table: app_id lies in sdk, which lies in ads. The key
// ads.device sits beside that inner table.
inline constexpr std::string_view kAdsAppId = "ads.sdk.app_id";
inline constexpr std::string_view kAdsBannerUnit = "ads.sdk.banner_unit";
inline constexpr std::string_view kAdsInterstitialUnit = "ads.sdk.interstitial_unit";
inline constexpr std::string_view kAdsRewardedUnit = "ads.sdk.rewarded_unit";
// The identifiers are texts, so one made only of digits still needs quotes in the file; without
// them it parses as an integer and is refused as the wrong kind.
inline constexpr std::string_view kAdsNetworkGameId = "ads.second_network.game_id";
inline constexpr std::string_view kAdsRewardedPlacement = "ads.second_network.rewarded_placement";
inline constexpr std::string_view kAdsVideoPlacement = "ads.second_network.video_placement";
inline constexpr std::string_view kTestDeviceGalaxyE7 = "ads.test_devices.galaxyE7";
inline constexpr std::string_view kTestDeviceJ7 = "ads.test_devices.J7";
inline constexpr std::string_view kTestDeviceGalaxyTabA = "ads.test_devices.galaxyTabA";
inline constexpr std::string_view kTestDeviceFallback = "ads.test_devices.fallback";

// Loading checks the kind of a number and not its range, so a limit on these has to be kept by the
// code that reads them or by the check given to UserSettings::Start.
inline constexpr std::string_view kInputLookSensitivity = "input.look_sensitivity";
inline constexpr std::string_view kInputPadLookSpeed = "input.pad_look_speed";
inline constexpr std::string_view kInputPadDeadZone = "input.pad_dead_zone";
inline constexpr std::string_view kInputInvertLook = "input.invert_look";
inline constexpr std::string_view kViewFieldOfView = "view.field_of_view";

inline constexpr std::string_view kDisplayFullscreen = "display.fullscreen";
// Integers, unlike the scales below: a user file's 1280.0 is a float and is refused, since
// integers widen to floats but not the other way round.
inline constexpr std::string_view kDisplayWindowWidth = "display.window_width";
inline constexpr std::string_view kDisplayWindowHeight = "display.window_height";
inline constexpr std::string_view kDisplayResolutionScale = "display.resolution_scale";
inline constexpr std::string_view kDisplayUiScale = "display.ui_scale";

inline constexpr std::string_view kAudioMasterVolume = "audio.master_volume";
inline constexpr std::string_view kAudioMusicVolume = "audio.music_volume";
inline constexpr std::string_view kAudioEffectsVolume = "audio.effects_volume";

// Booleans are written true or false; 1 is an integer in TOML and is refused.
inline constexpr std::string_view kInterfaceCaptions = "interface.captions";
inline constexpr std::string_view kInterfaceColourBlindPalette = "interface.colour_blind_palette";

// Followed by an action's name ("input.bindings.fire"): a list of controls.
inline constexpr std::string_view kInputBindingsPrefix = "input.bindings.";

// One row of kAll. It holds only a view of the key, which stays valid because the rows point at
// constants and literals that live as long as the program.
struct SettingKeyInfo {
  std::string_view key;
  SettingKind kind;
};

// The array takes its length from the rows. Nothing ties a constant above to a row here, so a new
// key needs both. The binding rows spell out the whole path, so a change to kInputBindingsPrefix
// must be repeated in them. Their kind is TextList: an action with a single control still has to
// be written as a list.
inline constexpr std::array kAll = {
    SettingKeyInfo{kStorePage, SettingKind::Text},
    SettingKeyInfo{kDeveloperPage, SettingKind::Text},
    SettingKeyInfo{kPrivacyPolicy, SettingKind::Text},
    SettingKeyInfo{kSplashTime, SettingKind::Float},
    SettingKeyInfo{kAdsDevice, SettingKind::Text},
    SettingKeyInfo{kAdsAppId, SettingKind::Text},
    SettingKeyInfo{kAdsBannerUnit, SettingKind::Text},
    SettingKeyInfo{kAdsInterstitialUnit, SettingKind::Text},
    SettingKeyInfo{kAdsRewardedUnit, SettingKind::Text},
    SettingKeyInfo{kAdsNetworkGameId, SettingKind::Text},
    SettingKeyInfo{kAdsRewardedPlacement, SettingKind::Text},
    SettingKeyInfo{kAdsVideoPlacement, SettingKind::Text},
    SettingKeyInfo{kTestDeviceGalaxyE7, SettingKind::Text},
    SettingKeyInfo{kTestDeviceJ7, SettingKind::Text},
    SettingKeyInfo{kTestDeviceGalaxyTabA, SettingKind::Text},
    SettingKeyInfo{kTestDeviceFallback, SettingKind::Text},
    SettingKeyInfo{kInputLookSensitivity, SettingKind::Float},
    SettingKeyInfo{kInputPadLookSpeed, SettingKind::Float},
    SettingKeyInfo{kInputPadDeadZone, SettingKind::Float},
    SettingKeyInfo{kInputInvertLook, SettingKind::Boolean},
    SettingKeyInfo{kViewFieldOfView, SettingKind::Float},
    SettingKeyInfo{kDisplayFullscreen, SettingKind::Boolean},
    SettingKeyInfo{kDisplayWindowWidth, SettingKind::Integer},
    SettingKeyInfo{kDisplayWindowHeight, SettingKind::Integer},
    SettingKeyInfo{kDisplayResolutionScale, SettingKind::Float},
    SettingKeyInfo{kDisplayUiScale, SettingKind::Float},
    SettingKeyInfo{kAudioMasterVolume, SettingKind::Float},
    SettingKeyInfo{kAudioMusicVolume, SettingKind::Float},
    SettingKeyInfo{kAudioEffectsVolume, SettingKind::Float},
    SettingKeyInfo{kInterfaceCaptions, SettingKind::Boolean},
    SettingKeyInfo{kInterfaceColourBlindPalette, SettingKind::Boolean},
    SettingKeyInfo{"input.bindings.move_forward", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.move_back", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.move_left", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.move_right", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.look_left", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.look_right", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.look_up", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.look_down", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.fire", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.zoom", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.reload", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.jump", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.run", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.crouch", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.prone", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.lean_left", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.lean_right", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.use", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.next_weapon", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.previous_weapon", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.weapon_1", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.weapon_2", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.weapon_3", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.weapon_4", SettingKind::TextList},
    SettingKeyInfo{"input.bindings.pause", SettingKind::TextList},
};

// The web addresses among them, all opened through Application::OpenSettingUrl.
inline constexpr std::array kWebPages = {kStorePage, kDeveloperPage, kPrivacyPolicy};

}  // namespace engine::settingkeys
