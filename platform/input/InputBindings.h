#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputControl.h"

namespace engine {

class Settings;

// Which controls do each action, and how look input is scaled. Read from the [input]
// table of the settings, so a user settings file can rebind any action.
class InputBindings {
 public:
  // Degrees the view turns per mouse count.
  float lookSensitivity = 0.1f;
  // Degrees per second with a stick pushed all the way.
  float padLookSpeed = 180;
  // Stick travel (0..1) ignored around the centre.
  float padDeadZone = 0.2f;
  bool invertLook = false;

  // Throws SettingsError naming the key and the text that is not a control.
  static InputBindings FromSettings(const Settings& settings);

  const std::vector<InputControl>& For(InputAction action) const;
  void Set(InputAction action, std::vector<InputControl> controls);
  // The settings key of an action's list: "input.bindings.fire".
  static std::string SettingKey(InputAction action);

 private:
  std::array<std::vector<InputControl>, kInputActionCount> controls_;
};

}  // namespace engine
