/*
 * Turns the bot's wishes into held actions and mouse motion on the engine's input. Held actions
 * stay down until told otherwise, while pressed ones last until the next BeginFrame, which must
 * therefore run before the frame's first Press.
 */
#include "game/autoplay/BotControls.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace game {

void BotControls::BeginFrame() {
  released_.clear();
  uiPressed_ = false;
  // Remembered in released_ so that Press refuses them this frame; otherwise the key would go up
  // and down unseen.
  for (engine::ActionId a : pressed_) {
    input_.HoldAction(a, false);
    released_.push_back(a);
  }
  pressed_.clear();
}

bool BotControls::IsHeld(engine::ActionId action) const {
  return std::find(held_.begin(), held_.end(), action) != held_.end();
}

void BotControls::Hold(engine::ActionId action, bool down) {
  if (action < 0 || IsHeld(action) == down) return;
  if (down) {
    held_.push_back(action);
  } else {
    std::erase(held_, action);
  }
  input_.HoldAction(action, down);
}

bool BotControls::Press(engine::ActionId action) {
  if (action < 0 || IsHeld(action)) return false;
  if (std::find(released_.begin(), released_.end(), action) != released_.end()) return false;
  if (std::find(pressed_.begin(), pressed_.end(), action) != pressed_.end()) return true;
  pressed_.push_back(action);
  input_.HoldAction(action, true);
  return true;
}

void BotControls::Turn(float yawDegrees, float pitchUpDegrees) {
  const engine::InputBindings& b = input_.bindings();
  float sensitivity = b.lookSensitivity;
  // Guards the division below, and written this way it also turns away NaN.
  if (!(sensitivity > 0)) return;
  float flip = b.invertLook ? -1.0f : 1.0f;
  // Divides by the sensitivity to cancel it: 10 degrees at sensitivity 2 is a motion of 5.
  input_.AddMouseMotion(yawDegrees / sensitivity, -pitchUpDegrees * flip / sensitivity);
}

void BotControls::ReleaseAll() {
  for (engine::ActionId a : held_) input_.HoldAction(a, false);
  for (engine::ActionId a : pressed_) input_.HoldAction(a, false);
  held_.clear();
  pressed_.clear();
}

}  // namespace game
