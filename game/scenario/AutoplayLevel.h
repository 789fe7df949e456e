#pragma once

#include <cstdint>
#include <functional>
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
// The second flow's activity level `level` (from 1; the level screen's button of that
// number, and one more by "next level") played by the bot as a player reaches it: the
// level chosen, the level scene added on the flow's base, then played until its win or
// game-over panel (or its time and a minute more have gone by).
AutoplayResult PlayActivityWithBot(engine::ScenarioSession& session, int level, uint64_t seed);
// The activity levels' name in results and the scenario command, and how many there are.
inline constexpr std::string_view kActivityLevels = "Activity";
inline constexpr int kActivityLevelCount = 11;
// The bot plays whatever is loaded in the session until it is won or lost, or `limit`
// (seconds of play, asked each frame) has gone by.
AutoplayResult PlayWithBot(engine::ScenarioSession& session, uint64_t seed, const std::function<double()>& limit);
// The gun index of a gun of the catalogue by name.
std::optional<int> GunIndexOf(std::string_view name);
// How many levels a mode has.
int LevelsOf(GameConstantsLocal::Mode mode);
std::optional<GameConstantsLocal::Mode> ModeFromName(std::string_view name);
std::string_view ModeName(GameConstantsLocal::Mode mode);
// "Day 3: won in 41.2 s, 9 shots, 8 hits, 10 damage taken".
std::string ResultLine(GameConstantsLocal::Mode mode, int level, const AutoplayResult& result);
std::string ResultLine(std::string_view levels, int level, const AutoplayResult& result);

}  // namespace game
