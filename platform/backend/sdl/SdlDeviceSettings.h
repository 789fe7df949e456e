#pragma once

#include "platform/system/DeviceSettings.h"

namespace engine {

class ScaledView;
class SceneRenderer;
class SdlAudioOutput;
class SdlWindow;

// The window's answer to the player's display and sound settings, installed while the
// window is open. A window that writes a screenshot keeps its size.
class SdlDeviceSettings : public DeviceSettings {
 public:
  SdlDeviceSettings(SdlWindow& window, ScaledView& view, SceneRenderer& scene, SdlAudioOutput* sound, bool fixedSize);
  ~SdlDeviceSettings() override;
  SdlDeviceSettings(const SdlDeviceSettings&) = delete;
  SdlDeviceSettings& operator=(const SdlDeviceSettings&) = delete;

  void ApplyDisplay(const DisplayOptions& display) override;
  void ApplySound(const SoundLevels& levels) override;
  // The scale and shadows only, leaving the window as it opened (at start-up, where the
  // command line may have chosen its size).
  void ApplyScale(const DisplayOptions& display);

 private:
  SdlWindow& window_;
  ScaledView& view_;
  SceneRenderer& scene_;
  SdlAudioOutput* sound_;
  bool fixedSize_;
};

}  // namespace engine
