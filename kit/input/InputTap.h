#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace kit {

class InputComponent;

// A look at the player's controls once a frame, after the player controller has read
// them and before anything acts on them: a recorder copies them out, a replay writes
// the recorded ones in. Kept per engine, apart from the game's hook table.
struct InputTap {
  std::function<void(InputComponent& input)> onFrame;

  static void Install(engine::Engine& engine, InputTap tap);
  static void Remove(engine::Engine& engine);
  // Calls the tap of the engine `input` lives in, if one is installed.
  static void Run(InputComponent& input);
};

}  // namespace kit
