#pragma once

#include <string>
#include <string_view>

namespace kit {

class InputComponent;

// One frame of the player's controls as the kit reads them: the values of an
// InputComponent, copied out for a recording and written back on a replay.
struct InputFrame {
  float moveX = 0, moveY = 0, lookX = 0, lookY = 0;
  bool firePress = false, fireHold = false, zoomPress = false, zoomHold = false;
  int zoomStep = 0;
  bool reloadPress = false, jumpPress = false, runHold = false, crouchPress = false, pronePress = false;
  bool leanLeftHold = false, leanRightHold = false, usePress = false, grenadePress = false;
  bool nextWeaponPress = false, previousWeaponPress = false;
  int selectWeaponPress = 0;

  static InputFrame Of(const InputComponent& input);
  void ApplyTo(InputComponent& input) const;
  bool operator==(const InputFrame&) const = default;

  // "MOVEX MOVEY LOOKX LOOKY BUTTONS ZOOMSTEP WEAPON": floats in hexadecimal so a replay
  // gets them back to the bit, the buttons as letters (see the replay file's guide).
  std::string ToText() const;
  // The frame written by ToText; on a malformed text, false with `error` saying what.
  static bool FromText(std::string_view text, InputFrame& out, std::string& error);
};

}  // namespace kit
