/*
 * Ties each action to its text name and to the platform's number for it, with the enum value as
 * the index into both tables.
 */
#include "kit/input/InputAction.h"

#include <array>

namespace kit {
namespace {

// The order must follow InputAction, since position is the only link between them: Fire has the
// value 8, so "fire" stands ninth.
constexpr std::array<std::string_view, kInputActionCount> kActionNames{
    "move_forward", "move_back", "move_left", "move_right",
    "look_left", "look_right", "look_up", "look_down",
    "fire", "zoom", "zoom_in", "zoom_out", "reload", "jump", "run", "crouch", "prone", "lean_left", "lean_right",
    "use", "grenade",
    "next_weapon", "previous_weapon",
    "weapon_1", "weapon_2", "weapon_3", "weapon_4", "weapon_5", "weapon_6", "weapon_7", "weapon_8", "weapon_9",
};

}  // namespace

std::string_view ActionName(InputAction action) { return kActionNames[static_cast<size_t>(action)]; }

// Names match exactly, case included.
std::optional<InputAction> ActionFromName(std::string_view name) {
  for (size_t i = 0; i < kActionNames.size(); ++i) {
    if (kActionNames[i] == name) return static_cast<InputAction>(i);
  }
  return std::nullopt;
}

engine::ActionId ActionId(InputAction action) {
  // Filled on the first call and kept, so later calls only index the array.
  static const std::array<engine::ActionId, kInputActionCount> ids = [] {
    std::array<engine::ActionId, kInputActionCount> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = engine::InputActions::Id(kActionNames[i]);
    return a;
  }();
  return ids[static_cast<size_t>(action)];
}

}  // namespace kit
