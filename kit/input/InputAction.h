#pragma once

#include <optional>
#include <string_view>

#include "platform/input/InputActions.h"

namespace kit {

// What the player can do in the shooter, whatever device does it. Each has a binding
// list in the settings under input.bindings.<name>; the platform knows them by name.
enum class InputAction {
  MoveForward, MoveBack, MoveLeft, MoveRight,
  LookLeft, LookRight, LookUp, LookDown,
  Fire, Zoom, ZoomIn, ZoomOut, Reload, Jump, Run, Crouch, Prone, LeanLeft, LeanRight, Use, Grenade,
  NextWeapon, PreviousWeapon,
  Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6, Weapon7, Weapon8, Weapon9,
};

inline constexpr int kInputActionCount = static_cast<int>(InputAction::Weapon9) + 1;
inline constexpr int kWeaponKeys = 9;

// "move_forward", "fire", ...: the action's name in settings and scripts.
std::string_view ActionName(InputAction action);
std::optional<InputAction> ActionFromName(std::string_view name);
// The platform's number for the action.
engine::ActionId ActionId(InputAction action);

}  // namespace kit
