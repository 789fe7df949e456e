#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActions.h"
#include "platform/input/InputControl.h"

namespace engine {

class Settings;

// Which controls do each action, and how look input is scaled. Read from the [input]
// table of the settings: every key of input.bindings is an action of that name, so the
// game says which actions there are and a user settings file can rebind any of them.
class InputBindings {
 public:
  static constexpr std::string_view kLookSensitivityKey = "input.look_sensitivity";
  static constexpr std::string_view kPadLookSpeedKey = "input.pad_look_speed";
  static constexpr std::string_view kPadDeadZoneKey = "input.pad_dead_zone";
  static constexpr std::string_view kInvertLookKey = "input.invert_look";
  // Followed by an action's name ("input.bindings.fire"): a list of controls.
  static constexpr std::string_view kBindingsPrefix = "input.bindings.";

  // Degrees the view turns per mouse count.
  float lookSensitivity = 0.1f;
  // Degrees per second with a stick pushed all the way.
  float padLookSpeed = 180;
  // Stick travel (0..1) ignored around the centre.
  float padDeadZone = 0.2f;
  bool invertLook = false;

  // Throws SettingsError naming the key and the text that is not a control.
  static InputBindings FromSettings(const Settings& settings);

  // Empty for an action with no binding.
  const std::vector<InputControl>& For(ActionId action) const;
  void Set(ActionId action, std::vector<InputControl> controls);
  // Every action with a binding list (perhaps an empty one), by id.
  std::vector<ActionId> Actions() const;
  // The settings key of an action's list: "input.bindings.fire".
  static std::string SettingKey(ActionId action);
  // The list as a settings file writes it: {"key:W", "pad:LeftY+"}.
  std::vector<std::string> Texts(ActionId action) const;

  // The key shown for an action on screen: its first keyboard control, else its first
  // mouse control, else empty.
  std::string KeyLabel(ActionId action) const;

  // For a settings menu. `control` in place of the action's controls of its kind: a key
  // or mouse control replaces the keyboard and mouse ones, a pad control the pad ones.
  void Rebind(ActionId action, const InputControl& control);
  // The other actions that `control` also does: a conflict to show.
  std::vector<ActionId> ActionsUsing(const InputControl& control, ActionId except) const;

 private:
  std::vector<std::vector<InputControl>> controls_;
  std::vector<bool> bound_;
};

}  // namespace engine
