#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// What the player can do, whatever device does it. Each has a binding list in the
// settings under input.bindings.<name>.
enum class InputAction {
  MoveForward, MoveBack, MoveLeft, MoveRight,
  LookLeft, LookRight, LookUp, LookDown,
  Fire, Zoom, Reload, Jump, Run, Crouch, Prone, LeanLeft, LeanRight, Use,
  NextWeapon, PreviousWeapon, Weapon1, Weapon2, Weapon3, Weapon4,
  Pause,
};

inline constexpr int kInputActionCount = static_cast<int>(InputAction::Pause) + 1;

// Movement in -1..1 (right and forward positive); look in degrees this frame (right and
// up positive).
enum class InputAxis { MoveX, MoveY, LookX, LookY };

inline constexpr int kInputAxisCount = 4;

// "move_forward", "fire", ...: the action's name in settings and scripts.
std::string_view ActionName(InputAction action);
std::optional<InputAction> ActionFromName(std::string_view name);
std::string_view AxisName(InputAxis axis);
std::optional<InputAxis> AxisFromName(std::string_view name);

}  // namespace engine
