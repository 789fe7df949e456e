#include "platform/input/InputBindings.h"

#include <cmath>
#include <utility>

#include "platform/settings/SettingKeys.h"
#include "platform/settings/Settings.h"

namespace engine {

std::string InputBindings::SettingKey(InputAction action) {
  return std::string(settingkeys::kInputBindingsPrefix) + std::string(ActionName(action));
}

InputBindings InputBindings::FromSettings(const Settings& settings) {
  InputBindings b;
  b.lookSensitivity = static_cast<float>(settings.GetFloat(settingkeys::kInputLookSensitivity));
  b.padLookSpeed = static_cast<float>(settings.GetFloat(settingkeys::kInputPadLookSpeed));
  b.padDeadZone = static_cast<float>(settings.GetFloat(settingkeys::kInputPadDeadZone));
  b.invertLook = settings.GetBool(settingkeys::kInputInvertLook);
  // Written so that NaN fails too: a resting stick would read as pushed all the way.
  if (!(b.padDeadZone >= 0 && b.padDeadZone < 1))
    throw settings.ErrorAt(settingkeys::kInputPadDeadZone, "must be at least 0 and below 1");
  for (auto [key, value] : {std::pair{settingkeys::kInputLookSensitivity, b.lookSensitivity},
                            std::pair{settingkeys::kInputPadLookSpeed, b.padLookSpeed}}) {
    if (!(value > 0 && std::isfinite(value))) throw settings.ErrorAt(key, "must be a finite number above 0");
  }
  for (int i = 0; i < kInputActionCount; ++i) {
    auto action = static_cast<InputAction>(i);
    std::string key = SettingKey(action);
    std::vector<InputControl> controls;
    for (const std::string& text : settings.GetStrings(key)) {
      auto control = InputControl::Parse(text);
      if (!control) throw settings.ErrorAt(key, "\"" + text + "\" is not a known control");
      controls.push_back(*control);
    }
    b.Set(action, std::move(controls));
  }
  return b;
}

const std::vector<InputControl>& InputBindings::For(InputAction action) const {
  return controls_[static_cast<size_t>(action)];
}

void InputBindings::Set(InputAction action, std::vector<InputControl> controls) {
  controls_[static_cast<size_t>(action)] = std::move(controls);
}

}  // namespace engine
