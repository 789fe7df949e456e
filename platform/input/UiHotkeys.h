#pragma once

#include <vector>

#include "platform/ui/Vec2.h"

namespace engine {

class Button;
class Engine;
class Input;

// Keys that press buttons: a button whose hotkey action was pressed this frame is
// clicked, as a click at its middle would be, so a panel over it keeps it from the key
// just as from the mouse. Every button is judged before any is clicked, so the key
// that opens a panel does not also press the panel's button under the same key.
class UiHotkeys {
 public:
  static void Update(const Engine& engine, const Input& input, Vec2 screen);
  // The window lost the focus: the buttons marked for it that nothing covers.
  static void FocusLost(const Engine& engine, Vec2 screen);
  // Buttons with a hotkey that a key would press now.
  static std::vector<Button*> Pressable(const Engine& engine, Vec2 screen);
};

}  // namespace engine
