/*
 * Plays the chosen levels one after another with the bot and adds up wins, game time and wall
 * time. One generic lambda holds the loop over seeds and levels, and each flow hands it a small
 * function that plays a single level. The tallies are shared by both flows, so the last line and
 * the exit code cover everything played.
 */
#include "AutoplayRun.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "game/scenario/AutoplayLevel.h"
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioSession.h"

namespace {

using Mode = game::GameConstantsLocal::Mode;
using Clock = std::chrono::steady_clock;

constexpr Mode kModes[] = {Mode::Day, Mode::Night, Mode::ChiefRescue, Mode::CommandoNight, Mode::Airstrike,
                           Mode::StoryMode};

}  // namespace

int AutoplayRun::Run(std::ostream& out) const {
  engine::Log::SetQuiet(true);
  int played = 0, won = 0;
  double gameSeconds = 0, wallSeconds = 0, slowestWall = 0;
  std::string slowest;
  // The levels of one kind on every seed, then the kind's wins.
  auto playAll = [&](std::string_view kind, int levels, const auto& playOne) {
    int kindWon = 0, kindPlayed = 0;
    for (uint64_t seed : seeds) {
      for (int n = 1; n <= levels; ++n) {
        // A level above the kind's count matches nothing, so that kind is passed over without a
        // line.
        if (level != 0 && n != level) continue;
        // The copy leaves the caller's setup as it was while the seed changes.
        engine::ScenarioSetup fresh = setup;
        fresh.seed = seed;
        engine::ScenarioSession session(fresh);
        session.SetFrameSeconds(frameSeconds);
        // Timed from after the session is built, so building it does not count against the speed.
        Clock::time_point start = Clock::now();
        game::AutoplayResult r = playOne(session, n, seed);
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        char speed[64];
        // 60 s of game in 0.5 s of wall time prints as 120x; a wall time of 0 prints 0x instead of
        // dividing by it.
        std::snprintf(speed, sizeof speed, " (seed %llu, %.0fx real time)", static_cast<unsigned long long>(seed),
                      wall > 0 ? r.playedSeconds / wall : 0.0);
        out << game::ResultLine(kind, n, r) << speed << std::endl;
        ++played;
        ++kindPlayed;
        won += r.won ? 1 : 0;
        kindWon += r.won ? 1 : 0;
        gameSeconds += r.playedSeconds;
        wallSeconds += wall;
        // Strictly greater, so the first of two equally slow levels is the one named.
        if (wall > slowestWall) {
          slowestWall = wall;
          slowest = std::string(kind) + " " + std::to_string(n) + " seed " + std::to_string(seed);
        }
      }
    }
    if (!level && kindPlayed > 0) out << kind << ": " << kindWon << " of " << kindPlayed << " won" << std::endl;
  };
  if (mainFlow) {
    for (Mode m : kModes) {
      if (mode && *mode != m) continue;
      playAll(game::ModeName(m), game::LevelsOf(m), [&](engine::ScenarioSession& session, int n, uint64_t seed) {
        return game::PlayLevelWithBot(session, m, n, seed, gun);
      });
    }
  }
  if (secondFlow) {
    playAll(game::kActivityLevels, game::kActivityLevelCount, [](engine::ScenarioSession& session, int n, uint64_t seed) {
      return game::PlayActivityWithBot(session, n, seed);
    });
  }
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%d of %d levels won; %.0f s of game in %.2f s, %.0fx real time; slowest %s (%.3f s)", won, played,
                gameSeconds, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, slowest.c_str(),
                slowestWall);
  out << summary << std::endl;
  // With nothing played, 0 equals 0 and the result is 0 too.
  return won == played ? 0 : 1;
}
