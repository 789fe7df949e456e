#pragma once

namespace engine {
class ScenarioContext;
}

namespace kit {

class PlayerController;

// The player a scenario command drives: the first active player controller; a script
// error when none is loaded.
PlayerController& ScenarioPlayer(engine::ScenarioContext& ctx);

}  // namespace kit
