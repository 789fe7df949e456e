#pragma once

#include <string_view>

namespace engine {

// A player action as the platform knows it: a name the game gives ("fire", "pause"),
// named by the settings' input.bindings table and by widgets' hotkeys, and turned into
// a small number once so that reading it each frame costs no string work.
using ActionId = int;

// The names of actions, each given a number on first use; a number keeps its name for
// the rest of the process, whichever Input reads it.
class InputActions {
 public:
  static ActionId Id(std::string_view name);
  // Empty for a number never given out.
  static std::string_view Name(ActionId id);
  // How many numbers have been given out (ids run from 0 to one below).
  static int Count();
};

}  // namespace engine
