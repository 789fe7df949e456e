#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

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
  pressedThisFrame_.reset();
  for (ActionState& s : actions_) s.pressed = s.released = false;
}

void Input::SetControl(const InputControl& control, float value) {
  std::string key = control.StateKey();
  if (!control.IsAnalog() && value >= kButtonThreshold && ControlValue(control) < kButtonThreshold) {
    pressedThisFrame_ = control;
  }
  if (value == 0) {
    controls_.erase(key);
  } else {
    controls_[key] = value;
  }
  Refresh();
}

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
  scriptHeld_.fill(false);
  scriptAxes_.fill(0);
  Refresh();
}

void Input::HoldAction(InputAction action, bool down) {
  scriptHeld_[static_cast<size_t>(action)] = down;
  Refresh();
}

void Input::SetScriptAxis(InputAxis axis, float value) { scriptAxes_[static_cast<size_t>(axis)] = value; }

float Input::ControlValue(const InputControl& control) const {
  auto it = controls_.find(control.StateKey());
  if (it == controls_.end()) return 0;
  float v = it->second;
  if (control.sign != 0) {
    // Half a stick: the travel past the dead zone, rescaled to 0..1.
    float along = v * static_cast<float>(control.sign);
    float dead = bindings_.padDeadZone;
    return along <= dead ? 0 : std::min(1.0f, (along - dead) / (1 - dead));
  }
  return std::clamp(v, 0.0f, 1.0f);
}

float Input::DeviceValue(InputAction action) const {
  float best = 0;
  for (const InputControl& c : bindings_.For(action)) best = std::max(best, ControlValue(c));
  return best;
}

float Input::ActionValue(InputAction action) const {
  if (scriptHeld_[static_cast<size_t>(action)]) return 1;
  return DeviceValue(action);
}

void Input::Refresh() {
  for (int i = 0; i < kInputActionCount; ++i) {
    auto action = static_cast<InputAction>(i);
    bool held = ActionValue(action) >= kButtonThreshold;
    ActionState& s = actions_[static_cast<size_t>(i)];
    if (held && !s.held) s.pressed = true;
    if (!held && s.held) s.released = true;
    s.held = held;
  }
}

float Input::GetAxis(InputAxis axis) const {
  auto pair = [this](InputAction positive, InputAction negative) {
    return ActionValue(positive) - ActionValue(negative);
  };
  float script = scriptAxes_[static_cast<size_t>(axis)];
  float padTurn = bindings_.padLookSpeed * static_cast<float>(frameSeconds_);
  float flip = bindings_.invertLook ? -1.0f : 1.0f;
  switch (axis) {
    case InputAxis::MoveX:
      return std::clamp(pair(InputAction::MoveRight, InputAction::MoveLeft) + script, -1.0f, 1.0f);
    case InputAxis::MoveY:
      return std::clamp(pair(InputAction::MoveForward, InputAction::MoveBack) + script, -1.0f, 1.0f);
    case InputAxis::LookX:
      return mouseDx_ * bindings_.lookSensitivity + pair(InputAction::LookRight, InputAction::LookLeft) * padTurn +
             script;
    case InputAxis::LookY:
      return flip * (-mouseDy_ * bindings_.lookSensitivity + pair(InputAction::LookUp, InputAction::LookDown) * padTurn) +
             script;
  }
  return 0;
}

}  // namespace engine
