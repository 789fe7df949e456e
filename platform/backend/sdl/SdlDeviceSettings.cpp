/*
 * Passes display and sound settings on to the window, the scaled view, the scene renderer and the
 * audio output, all of which it borrows and which must outlive it.
 */
#include "platform/backend/sdl/SdlDeviceSettings.h"

#include "platform/backend/sdl/ScaledView.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudioOutput.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace engine {

SdlDeviceSettings::SdlDeviceSettings(SdlWindow& window, ScaledView& view, SceneRenderer& scene, SdlAudioOutput* sound,
                                     bool fixedSize)
    : window_(window), view_(view), scene_(scene), sound_(sound), fixedSize_(fixedSize) {
  Install(this);
}

SdlDeviceSettings::~SdlDeviceSettings() {
  // Another instance may have been installed since, and that one must stay.
  if (Installed() == this) Install(nullptr);
}

void SdlDeviceSettings::ApplyDisplay(const DisplayOptions& display) {
  ApplyScale(display);
  if (!fixedSize_) window_.SetMode(display.fullscreen, display.width, display.height);
}

void SdlDeviceSettings::ApplyScale(const DisplayOptions& display) {
  view_.SetScale(display.resolutionScale);
  scene_.SetShadows(display.shadows);
}

void SdlDeviceSettings::ApplySound(const SoundLevels& levels) {
  // The sound output is optional, so null means levels are ignored.
  if (sound_) sound_->SetLevels(levels);
}

}  // namespace engine
