#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/autoplay/AutoplayReport.h"
#include "game/core/GameConstantsLocal.h"

namespace engine {
class ScenarioSession;
}

namespace game {

// One level played by the autoplay bot in a session, as a player reaches it: mode and
// level chosen, no opening cutscene, the mission scene loaded, then played until it is
// won or lost (or the level's time and a minute more have gone by).
// With a gun index, the player owns that gun and takes it (as the garage's Select);
// without one, the gun a player reaching the mode could have bought.
AutoplayResult PlayLevelWithBot(engine::ScenarioSession& session, GameConstantsLocal::Mode mode, int level,
                                uint64_t seed, std::optional<int> gun = std::nullopt);
// The gun index of a gun of the catalogue by name.
std::optional<int> GunIndexOf(std::string_view name);
// How many levels a mode has.
int LevelsOf(GameConstantsLocal::Mode mode);
std::optional<GameConstantsLocal::Mode> ModeFromName(std::string_view name);
std::string_view ModeName(GameConstantsLocal::Mode mode);
// "Day 3: won in 41.2 s, 9 shots, 8 hits, 10 damage taken".
std::string ResultLine(GameConstantsLocal::Mode mode, int level, const AutoplayResult& result);

}  // namespace game
