/*
 * Names the display and audio settings as compile-time constants and lists them again in a table
 * with the kind of value each holds. Code that reads one setting uses its constant, while code
 * that handles the whole group can walk the table.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/settings/SettingKind.h"

// The settings the window and the mixer apply themselves (see DeviceSettings).
namespace engine::settingkeys {

inline constexpr std::string_view kDisplayFullscreen = "display.fullscreen";
inline constexpr std::string_view kDisplayWindowWidth = "display.window_width";
inline constexpr std::string_view kDisplayWindowHeight = "display.window_height";
inline constexpr std::string_view kDisplayResolutionScale = "display.resolution_scale";
inline constexpr std::string_view kDisplayUiScale = "display.ui_scale";
inline constexpr std::string_view kDisplayShadows = "display.shadows";

inline constexpr std::string_view kAudioMasterVolume = "audio.master_volume";
inline constexpr std::string_view kAudioMusicVolume = "audio.music_volume";
inline constexpr std::string_view kAudioEffectsVolume = "audio.effects_volume";

struct DeviceSettingKeyInfo {
  std::string_view key;
  SettingKind kind;
};

// The array takes its length from the rows, so a new key needs a constant above and one row here.
// The kind must match the getter that reads the key: GetBool for Boolean, GetInt for Integer,
// GetFloat for Float.
inline constexpr std::array kDevice = {
    DeviceSettingKeyInfo{kDisplayFullscreen, SettingKind::Boolean},
    DeviceSettingKeyInfo{kDisplayWindowWidth, SettingKind::Integer},
    DeviceSettingKeyInfo{kDisplayWindowHeight, SettingKind::Integer},
    DeviceSettingKeyInfo{kDisplayResolutionScale, SettingKind::Float},
    DeviceSettingKeyInfo{kDisplayUiScale, SettingKind::Float},
    DeviceSettingKeyInfo{kDisplayShadows, SettingKind::Boolean},
    DeviceSettingKeyInfo{kAudioMasterVolume, SettingKind::Float},
    DeviceSettingKeyInfo{kAudioMusicVolume, SettingKind::Float},
    DeviceSettingKeyInfo{kAudioEffectsVolume, SettingKind::Float},
};

}  // namespace engine::settingkeys
