#pragma once

#include <string_view>
#include <vector>

#include "kit/input/InputAction.h"
#include "platform/input/InputActions.h"

namespace engine {
class Input;
}

namespace game {

// The autoplay bot's hands: it works the game's input as a player's keys and mouse do,
// by action (held, or pressed for one frame) and by mouse motion, so everything the
// kit reads, records or replays of a player sees the bot the same way.
class BotControls {
 public:
  explicit BotControls(engine::Input& input) : input_(input) {}
  ~BotControls() { ReleaseAll(); }
  BotControls(const BotControls&) = delete;
  BotControls& operator=(const BotControls&) = delete;

  // The start of the bot's frame: what it pressed last frame is let go.
  void BeginFrame();
  void Hold(kit::InputAction action, bool down) { Hold(kit::ActionId(action), down); }
  void Hold(engine::ActionId action, bool down);
  // Down for this frame only; false when the key was let go this very frame (a press
  // needs a frame up between two).
  bool Press(kit::InputAction action) { return Press(kit::ActionId(action)); }
  bool Press(engine::ActionId action);
  // A key by its action's name: one that may be a screen button's key.
  bool Press(std::string_view action) {
    uiPressed_ = true;
    return Press(engine::InputActions::Id(action));
  }
  // Mouse motion that turns the view by these degrees (right and up positive), through
  // the player's own sensitivity and inversion.
  void Turn(float yawDegrees, float pitchUpDegrees);
  void ReleaseAll();
  // A key pressed by name this frame, which may press a screen's button.
  bool pressedButtonKey() const { return uiPressed_; }

 private:
  bool IsHeld(engine::ActionId action) const;

  engine::Input& input_;
  std::vector<engine::ActionId> held_;
  std::vector<engine::ActionId> pressed_;
  std::vector<engine::ActionId> released_;
  bool uiPressed_ = false;
};

}  // namespace game
