#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/InputActions.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputControl.h"

namespace engine {

// Whether the mouse turns the view (captured, hidden) or moves a free pointer over menus.
// Auto leaves it to the window: captured while something asks for it each frame
// (RequestPointerLock) and no panel covers the middle of the screen.
enum class CursorMode { Auto, Locked, Free };

// The state of the player's controls as the game reads it, one frame at a time, by
// action (the game's names, see InputActions). Devices (a window backend) report raw
// control values; scripts may hold actions directly, so the game plays the same with no
// device at all.
//
// The loop's owner calls BeginFrame once per frame before it reports that frame's
// events: edges (pressed, released) and mouse motion then cover exactly one frame.
// A press and release within one frame both show (down and up in the same frame).
class Input {
 public:
  Input() = default;
  explicit Input(InputBindings bindings) : bindings_(std::move(bindings)) {}

  // The instance the game reads; the window backend and scripts drive it.
  static Input& Current();

  const InputBindings& bindings() const { return bindings_; }
  // New bindings take effect at once; actions no longer bound are released.
  void SetBindings(InputBindings bindings);

  void BeginFrame(double frameSeconds);

  // --- devices
  // A button's 0 or 1, a stick axis in -1..1, a trigger in 0..1 (sign of the control ignored).
  void SetControl(const InputControl& control, float value);
  // Pressed and released within this frame (a wheel notch).
  void PulseControl(const InputControl& control);
  // Relative mouse motion in counts, x right and y down as the device reports it.
  void AddMouseMotion(float dx, float dy);
  // Everything let go (the window lost focus, a pad was unplugged).
  void ReleaseAll();
  // A control's own state, whatever it is bound to: a key the window itself watches.
  bool ControlHeld(const InputControl& control) const;

  // --- scripts
  void HoldAction(ActionId action, bool down);

  // --- the game
  bool GetButton(ActionId action) const { return state(action).held; }
  bool GetButtonDown(ActionId action) const { return state(action).pressed; }
  bool GetButtonUp(ActionId action) const { return state(action).released; }
  // 0..1: how far the action is pushed (a trigger or stick half), 1 for a button held.
  float ActionValue(ActionId action) const;
  // -1..1: one action against its opposite (move right against move left).
  float Pair(ActionId positive, ActionId negative) const;
  // Degrees to turn the view this frame, right and up positive: the mouse by the look
  // sensitivity and the look actions at the pad's look speed; invert look flips up.
  float LookX(ActionId right, ActionId left) const;
  float LookY(ActionId up, ActionId down) const;

  // Something turns the view with the mouse this frame (the player is in play): the
  // window captures the mouse while this is asked for every frame.
  void RequestPointerLock() { lockRequested_ = true; }
  // Whether it was asked for during the last frame.
  bool pointerLockWanted() const { return lockWanted_; }

  // The last control a device pressed this frame (for a "press a key to bind" prompt).
  const std::optional<InputControl>& pressedThisFrame() const { return pressedThisFrame_; }

  CursorMode cursorMode() const { return cursorMode_; }
  void SetCursorMode(CursorMode mode) { cursorMode_ = mode; }

 private:
  struct ActionState {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };

  const ActionState& state(ActionId a) const;
  float ControlValue(const InputControl& control) const;
  float DeviceValue(ActionId action) const;
  bool ScriptHeld(ActionId action) const;
  void Refresh();

  InputBindings bindings_;
  std::unordered_map<std::string, float> controls_;
  std::vector<ActionState> actions_;
  std::vector<bool> scriptHeld_;
  float mouseDx_ = 0;
  float mouseDy_ = 0;
  double frameSeconds_ = 0;
  bool lockRequested_ = false;
  bool lockWanted_ = false;
  CursorMode cursorMode_ = CursorMode::Auto;
  std::optional<InputControl> pressedThisFrame_;
};

}  // namespace engine
