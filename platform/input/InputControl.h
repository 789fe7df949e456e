#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class InputDevice { Keyboard, Mouse, Gamepad };

// One physical control as bindings write it: "key:W", "key:Left Shift", "mouse:Left",
// "mouse:WheelUp", "pad:A", "pad:RightTrigger", and half of a stick, "pad:LeftX+" or
// "pad:LeftY-" (Y+ is pushed away from the player, X+ to the right). Keyboard names are
// the key's printed name as SDL spells its scancodes; case does not matter when parsing.
// A key held with it comes first, joined by " + ": "key:Left Shift + mouse:WheelDown"
// counts only while Left Shift is held.
struct InputControl {
  InputDevice device = InputDevice::Keyboard;
  std::string name;  // canonical spelling
  int sign = 0;      // +1 or -1 for half a stick, else 0
  // The state key of the key that must be held with it ("key:Left Shift"), or empty.
  std::string modifier;

  // nullopt when the text names no known control.
  static std::optional<InputControl> Parse(std::string_view text);
  // The control without its half: what a device reports a value for.
  static InputControl Key(std::string_view name);
  static InputControl Mouse(std::string_view name);
  static InputControl Pad(std::string_view name);

  std::string ToString() const;
  // As a key cap shows it: "W", "Esc", "Enter", "Shift+Wheel Down", "Mouse Left".
  std::string Label() const;
  // "key:W" for a button or the stick axis "pad:LeftX" (sign dropped).
  std::string StateKey() const;
  // A stick or trigger, whose value is analog.
  bool IsAnalog() const;
  bool operator==(const InputControl&) const = default;

  // Every keyboard key name the bindings accept.
  static const std::vector<std::string_view>& KeyNames();
};

}  // namespace engine
