/*
 * Turns settings into display options and sound levels, with numbers forced into range, and passes
 * them to the one installed device, display first.
 */
#include "platform/system/DeviceSettings.h"

#include <algorithm>

#include "platform/system/DeviceSettingKeys.h"
#include "platform/settings/Settings.h"

namespace engine {
namespace {

// Not owned: whoever installs a device must uninstall it before destroying it, or Apply would call
// through a dangling pointer.
DeviceSettings* installed = nullptr;

float Unit(const Settings& s, std::string_view key) {
  return std::clamp(static_cast<float>(s.GetFloat(key)), 0.0f, 1.0f);
}

}  // namespace

void DeviceSettings::Install(DeviceSettings* device) { installed = device; }

DeviceSettings* DeviceSettings::Installed() { return installed; }

void DeviceSettings::Apply(const Settings& settings) {
  if (!installed) return;
  installed->ApplyDisplay(DisplayFrom(settings));
  installed->ApplySound(SoundFrom(settings));
}

DisplayOptions DeviceSettings::DisplayFrom(const Settings& s) {
  DisplayOptions d;
  d.fullscreen = s.GetBool(settingkeys::kDisplayFullscreen);
  // Clamped as a 64-bit value before narrowing, so a huge number ends at 16384 instead of
  // wrapping, and 100 becomes 320.
  d.width = static_cast<int>(std::clamp<int64_t>(s.GetInt(settingkeys::kDisplayWindowWidth), 320, 16384));
  d.height = static_cast<int>(std::clamp<int64_t>(s.GetInt(settingkeys::kDisplayWindowHeight), 200, 16384));
  d.resolutionScale = std::clamp(static_cast<float>(s.GetFloat(settingkeys::kDisplayResolutionScale)), 0.5f, 1.0f);
  d.shadows = s.GetBool(settingkeys::kDisplayShadows);
  return d;
}

SoundLevels DeviceSettings::SoundFrom(const Settings& s) {
  return {Unit(s, settingkeys::kAudioMasterVolume), Unit(s, settingkeys::kAudioMusicVolume),
          Unit(s, settingkeys::kAudioEffectsVolume)};
}

}  // namespace engine
