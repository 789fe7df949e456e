#pragma once

#include <functional>
#include <string>

#include "platform/math/Vec3.h"

namespace engine {
class ScenarioArgs;
class ScenarioContext;
}  // namespace engine

namespace kit {

class PlayerController;

// The player a scenario command drives: the first active player controller; a script
// error when none is loaded.
PlayerController& ScenarioPlayer(engine::ScenarioContext& ctx);

// A named thing "player aim NAME ..." can aim at, added by the layers that know it (the
// game's enemies, victims and helicopters). It reads the arguments after the name and
// gives the point to look at, or throws a script error.
using ScenarioAimTarget = std::function<engine::Vec3(engine::ScenarioContext& ctx, const engine::ScenarioArgs& args)>;
void AddScenarioAimTarget(std::string name, ScenarioAimTarget find);

}  // namespace kit
