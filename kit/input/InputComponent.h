#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "kit/input/InputAction.h"

namespace engine {
class Input;
}

namespace kit {

// The player's controls for one frame, as the player's pieces read them. The player
// controller polls the engine's input into it each frame while it is enabled and the
// player is not paused; the mission, a bot or a test may write the fields directly, and
// with the component disabled they keep what was written.
class InputComponent : public engine::Component {
  ENGINE_COMPONENT(InputComponent)
 public:
  // -1..1, right and forward.
  float moveX = 0;
  float moveY = 0;
  // Degrees to turn this frame: horizontal (right positive) and vertical (up positive).
  float lookX = 0;
  float lookY = 0;
  bool firePress = false;
  bool fireHold = false;
  bool zoomPress = false;
  bool zoomHold = false;
  // A step of a sniper's extra zoom this frame: 1 in, -1 out, 0 none.
  int zoomStep = 0;
  bool reloadPress = false;
  bool jumpPress = false;
  bool runHold = false;
  bool crouchPress = false;
  bool pronePress = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool usePress = false;
  bool grenadePress = false;
  bool nextWeaponPress = false;
  bool previousWeaponPress = false;
  // The number key (1 to 9) pressed this frame to ask for a weapon, 0 for none.
  int selectWeaponPress = 0;

  // Reads one frame of devices and script actions.
  void Poll(const engine::Input& input);
  // Everything let go, as when control is taken from the player.
  void Clear();

 private:
  bool Pressed(const engine::Input& input, InputAction action);
  // Held state of every action at the last poll: a press is a fresh hold (or a device's
  // press edge), so a script that holds an action presses it once.
  uint64_t heldBefore_ = 0;
  uint64_t pressedBefore_ = 0;
  uint64_t heldNow_ = 0;
  uint64_t pressedNow_ = 0;
};

}  // namespace kit
