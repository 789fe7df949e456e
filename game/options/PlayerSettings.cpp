/*
 * Reads the settings, clamps the field of view and interface scale, and hands the results to the
 * input, camera, canvas and palette code.
 */
#include "game/options/PlayerSettings.h"

#include <algorithm>

#include "game/options/PaletteColour.h"
#include "kit/player/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "game/core/SettingKeys.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"

namespace game {

void PlayerSettings::Apply(const engine::Settings& settings, engine::Engine* running) {
  namespace keys = game::settingkeys;
  // This comes first because it can throw: a bad binding then leaves the view, scale and palette
  // as they were.
  engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(settings));
  // Out-of-range values are pulled in: a stored 130 gives 110.
  float fov = std::clamp(static_cast<float>(settings.GetFloat(keys::kViewFieldOfView)), 40.0f, 110.0f);
  kit::CameraController::SetPlayerFieldOfView(fov);
  if (running) {
    for (kit::CameraController* view : running->FindObjectsOfType<kit::CameraController>()) {
      view->SetNormalFieldOfView(fov);
    }
  }
  engine::Canvas::SetUiScale(std::clamp(static_cast<float>(settings.GetFloat(keys::kDisplayUiScale)), 0.75f, 1.5f));
  PaletteColour::SetColourBlind(settings.GetBool(keys::kInterfaceColourBlindPalette));
}

}  // namespace game
