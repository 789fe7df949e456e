/*
 * Builds the table from actions to controls out of the settings and answers lookups on it. Two
 * vectors indexed by action id grow together: one holds the control lists, the other marks the ids
 * that were set, so an action bound to an empty list differs from one never mentioned. Loading and
 * rebinding both write through Set.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/settings/Settings.h"

namespace engine {

std::string InputBindings::SettingKey(ActionId action) {
  return std::string(kBindingsPrefix) + std::string(InputActions::Name(action));
}

InputBindings InputBindings::FromSettings(const Settings& settings) {
  InputBindings b;
  b.lookSensitivity = static_cast<float>(settings.GetFloat(kLookSensitivityKey));
  b.padLookSpeed = static_cast<float>(settings.GetFloat(kPadLookSpeedKey));
  b.padDeadZone = static_cast<float>(settings.GetFloat(kPadDeadZoneKey));
  b.invertLook = settings.GetBool(kInvertLookKey);
  // Written so that NaN fails too: a resting stick would read as pushed all the way.
  if (!(b.padDeadZone >= 0 && b.padDeadZone < 1))
    throw settings.ErrorAt(kPadDeadZoneKey, "must be at least 0 and below 1");
  for (auto [key, value] : {std::pair{kLookSensitivityKey, b.lookSensitivity},
                            std::pair{kPadLookSpeedKey, b.padLookSpeed}}) {
    // Infinity would pass the comparison alone, so it needs the isfinite test.
    if (!(value > 0 && std::isfinite(value))) throw settings.ErrorAt(key, "must be a finite number above 0");
  }
  for (const std::string& key : settings.Keys()) {
    if (!key.starts_with(kBindingsPrefix)) continue;
    std::vector<InputControl> controls;
    for (const std::string& text : settings.GetStrings(key)) {
      auto control = InputControl::Parse(text);
      if (!control) throw settings.ErrorAt(key, "\"" + text + "\" is not a known control");
      controls.push_back(*control);
    }
    // The action's id is given out here if its name is new, and an empty list is set as well,
    // which leaves the action known but without controls.
    b.Set(InputActions::Id(std::string_view(key).substr(kBindingsPrefix.size())), std::move(controls));
  }
  return b;
}

const std::vector<InputControl>& InputBindings::For(ActionId action) const {
  // One shared empty list lets an unknown id return a reference too. A reference to a real list
  // should not be kept across a call to Set, which may move or replace it.
  static const std::vector<InputControl> kNone;
  if (action < 0 || static_cast<size_t>(action) >= controls_.size()) return kNone;
  return controls_[static_cast<size_t>(action)];
}

void InputBindings::Set(ActionId action, std::vector<InputControl> controls) {
  if (action < 0) return;
  auto at = static_cast<size_t>(action);
  // Ids skipped on the way are filled with empty, unmarked lists: setting id 5 in an empty table
  // makes six entries, of which Actions reports just the last.
  if (at >= controls_.size()) {
    controls_.resize(at + 1);
    bound_.resize(at + 1, false);
  }
  controls_[at] = std::move(controls);
  bound_[at] = true;
}

std::vector<ActionId> InputBindings::Actions() const {
  std::vector<ActionId> actions;
  for (size_t i = 0; i < bound_.size(); ++i) {
    if (bound_[i]) actions.push_back(static_cast<ActionId>(i));
  }
  return actions;
}

std::vector<std::string> InputBindings::Texts(ActionId action) const {
  std::vector<std::string> texts;
  for (const InputControl& c : For(action)) texts.push_back(c.ToString());
  return texts;
}

std::string InputBindings::KeyLabel(ActionId action) const {
  // The device is the outer loop, so a key late in the list still comes before a mouse control at
  // its front. Controls that need a modifier are passed over.
  for (InputDevice device : {InputDevice::Keyboard, InputDevice::Mouse}) {
    for (const InputControl& c : For(action)) {
      if (c.device == device && c.modifier.empty()) return c.Label();
    }
  }
  return {};
}

void InputBindings::Rebind(ActionId action, const InputControl& control) {
  auto pad = [](const InputControl& c) { return c.device == InputDevice::Gamepad; };
  std::vector<InputControl> kept;
  for (const InputControl& c : For(action)) {
    // Keyboard and mouse count as one kind: with key:W, mouse:Left and pad:A bound, rebinding to
    // key:E leaves key:E and pad:A.
    if (pad(c) != pad(control)) kept.push_back(c);
  }
  kept.insert(kept.begin(), control);
  Set(action, std::move(kept));
}

std::vector<ActionId> InputBindings::ActionsUsing(const InputControl& control, ActionId except) const {
  std::vector<ActionId> found;
  for (ActionId a : Actions()) {
    if (a == except) continue;
    const auto& list = For(a);
    // Equality covers the sign and modifier too, so "key:W" does not clash with "key:Left Shift +
    // key:W".
    if (std::find(list.begin(), list.end(), control) != list.end()) found.push_back(a);
  }
  return found;
}

}  // namespace engine
