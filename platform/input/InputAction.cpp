/*
 * Translates the two input enums to and from their text names by position in a constant table: an
 * enum value indexes its name directly, and a linear search turns a name back into its index.
 */
#include "platform/input/InputAction.h"

namespace engine {
namespace {

// The entries follow InputAction's order, because the index is the enum value: Fire is 8, and
// entry 8 is "fire". One name too few still compiles and leaves an empty last entry.
constexpr std::array<std::string_view, kInputActionCount> kActionNames{
    "move_forward", "move_back", "move_left", "move_right",
    "look_left", "look_right", "look_up", "look_down",
    "fire", "zoom", "reload", "jump", "run", "crouch", "prone", "lean_left", "lean_right", "use",
    "next_weapon", "previous_weapon", "weapon_1", "weapon_2", "weapon_3", "weapon_4",
    "pause",
};

constexpr std::array<std::string_view, kInputAxisCount> kAxisNames{"move_x", "move_y", "look_x", "look_y"};

}  // namespace

std::string_view ActionName(InputAction action) { return kActionNames[static_cast<size_t>(action)]; }

std::optional<InputAction> ActionFromName(std::string_view name) {
  for (size_t i = 0; i < kActionNames.size(); ++i) {
    if (kActionNames[i] == name) return static_cast<InputAction>(i);
  }
  return std::nullopt;
}

std::string_view AxisName(InputAxis axis) { return kAxisNames[static_cast<size_t>(axis)]; }

std::optional<InputAxis> AxisFromName(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i) {
    if (kAxisNames[i] == name) return static_cast<InputAxis>(i);
  }
  return std::nullopt;
}

}  // namespace engine
