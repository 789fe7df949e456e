/*
 * Turns raw control values and scripted holds into the held, pressed and released state of each
 * action. Changes land in controls_ or scriptHeld_, and Refresh then compares each action's value
 * with its last held state. BeginFrame clears the edges and the mouse motion, so it has to run
 * before a frame's input is fed in, or those edges are lost.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr float kButtonThreshold = 0.5f;
}  // namespace

Input& Input::Current() {
  static Input input;
  return input;
}

void Input::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  Refresh();
}

void Input::BeginFrame(double frameSeconds) {
  frameSeconds_ = frameSeconds;
  mouseDx_ = mouseDy_ = 0;
  // A lock request carries over to one frame only, unless it is made again.
  lockWanted_ = std::exchange(lockRequested_, false);
  pressedThisFrame_.reset();
  for (ActionState& s : actions_) s.pressed = s.released = false;
}

void Input::SetControl(const InputControl& control, float value) {
  std::string key = control.StateKey();
  // Tested against the old value before it is overwritten, so a control reported down twice counts
  // as one press.
  if (!control.IsAnalog() && value >= kButtonThreshold && ControlValue(control) < kButtonThreshold) {
    pressedThisFrame_ = control;
  }
  // Controls at zero leave the map, which lets ControlValue test a modifier by presence alone.
  if (value == 0) {
    controls_.erase(key);
  } else {
    controls_[key] = value;
  }
  Refresh();
}

// Refresh runs after each step, so an idle action bound to the control ends up both pressed and
// released in the same frame, and not held.
void Input::PulseControl(const InputControl& control) {
  SetControl(control, 1);
  SetControl(control, 0);
}

void Input::AddMouseMotion(float dx, float dy) {
  mouseDx_ += dx;
  mouseDy_ += dy;
}

void Input::ReleaseAll() {
  controls_.clear();
  std::fill(scriptHeld_.begin(), scriptHeld_.end(), false);
  Refresh();
}

bool Input::ControlHeld(const InputControl& control) const { return ControlValue(control) >= kButtonThreshold; }

void Input::HoldAction(ActionId action, bool down) {
  if (action < 0) return;
  if (static_cast<size_t>(action) >= scriptHeld_.size()) scriptHeld_.resize(static_cast<size_t>(action) + 1, false);
  scriptHeld_[static_cast<size_t>(action)] = down;
  Refresh();
}

bool Input::ScriptHeld(ActionId action) const {
  return action >= 0 && static_cast<size_t>(action) < scriptHeld_.size() && scriptHeld_[static_cast<size_t>(action)];
}

const Input::ActionState& Input::state(ActionId a) const {
  static const ActionState kIdle;
  if (a < 0 || static_cast<size_t>(a) >= actions_.size()) return kIdle;
  return actions_[static_cast<size_t>(a)];
}

float Input::ControlValue(const InputControl& control) const {
  if (!control.modifier.empty() && !controls_.contains(control.modifier)) return 0;
  auto it = controls_.find(control.StateKey());
  if (it == controls_.end()) return 0;
  float v = it->second;
  if (control.sign != 0) {
    // Half a stick: the travel past the dead zone, rescaled to 0..1.
    float along = v * static_cast<float>(control.sign);
    // With a dead zone of 0.2, a stick at -0.6 gives 0.5 on the negative half and 0 on the
    // positive. Rescaling avoids a jump at the edge of the zone.
    float dead = bindings_.padDeadZone;
    return along <= dead ? 0 : std::min(1.0f, (along - dead) / (1 - dead));
  }
  return std::clamp(v, 0.0f, 1.0f);
}

float Input::DeviceValue(ActionId action) const {
  float best = 0;
  // The strongest control wins, so two bound to one action do not add up.
  for (const InputControl& c : bindings_.For(action)) best = std::max(best, ControlValue(c));
  return best;
}

float Input::ActionValue(ActionId action) const {
  if (ScriptHeld(action)) return 1;
  return DeviceValue(action);
}

float Input::Pair(ActionId positive, ActionId negative) const {
  return std::clamp(ActionValue(positive) - ActionValue(negative), -1.0f, 1.0f);
}

float Input::LookX(ActionId right, ActionId left) const {
  // Control input is a rate and needs the frame time, while mouse motion is already a distance. At
  // speed 100, a full stick over 0.02 s adds 2.
  float padTurn = bindings_.padLookSpeed * static_cast<float>(frameSeconds_);
  return mouseDx_ * bindings_.lookSensitivity + (ActionValue(right) - ActionValue(left)) * padTurn;
}

float Input::LookY(ActionId up, ActionId down) const {
  float padTurn = bindings_.padLookSpeed * static_cast<float>(frameSeconds_);
  float flip = bindings_.invertLook ? -1.0f : 1.0f;
  return flip * (-mouseDy_ * bindings_.lookSensitivity + (ActionValue(up) - ActionValue(down)) * padTurn);
}

void Input::Refresh() {
  size_t count = std::max(static_cast<size_t>(InputActions::Count()), actions_.size());
  actions_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    bool held = ActionValue(static_cast<ActionId>(i)) >= kButtonThreshold;
    ActionState& s = actions_[i];
    // Edges are set here but not cleared, so a tap shorter than a frame still shows.
    if (held && !s.held) s.pressed = true;
    if (!held && s.held) s.released = true;
    s.held = held;
  }
}

}  // namespace engine
