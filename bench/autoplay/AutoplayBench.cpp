// The autoplay bot through every level of every mode, each on a fresh game, as
// `commando-sim autoplay --all` plays them. Not a CI test: a whole run takes minutes.
// Target: every level won, the whole at 1,000x real time or more.
//   BM_AutoplayEveryLevel/seed/gun: wins per mode, the slowest level (seconds of
//   processor time) and the game's time against real time, panels and load included.
//   gun 0 takes the gun a player reaching the mode owns (the machine gun on Airstrike,
//   else the garage's starting gun), 1 the rifle.
//   BM_AutoplayLevel/mode/level: one level (Day 1, Airstrike 20) for a quick look.

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/common/GameStartup.h"
#include "app/common/LaunchObjects.h"
#include "game/scenario/AutoplayLevel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/scenario/ScenarioSession.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/system/Application.h"

namespace {

namespace fs = std::filesystem;
using Mode = game::GameConstantsLocal::Mode;
using Clock = std::chrono::steady_clock;

constexpr Mode kModes[] = {Mode::Day, Mode::Night, Mode::ChiefRescue, Mode::CommandoNight, Mode::Airstrike,
                           Mode::StoryMode};
constexpr double kFrame = 0.02;

// This thread's processor time: on a shared machine, what the play itself cost.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game as commando-sim starts it, on a scratch save folder.
struct Game {
  fs::path data;
  GameStartup startup;
  engine::JsonSceneLoader loader;
  engine::ScenarioSetup setup;

  Game() : data(Scratch()), startup(Prepare(data)), loader(startup.contentDir) {
    engine::Log::SetQuiet(true);
    engine::Application::SetHeadless(true);
    engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(*engine::Settings::Current()));
    setup.dataDir = startup.dataDir;
    setup.buildList = startup.buildList;
    setup.loader = &loader;
    setup.onEngineStart = CreateLaunchObjects;
  }
  ~Game() {
    std::error_code ignored;
    fs::remove_all(data, ignored);
  }
  static fs::path Scratch() {
    std::string pattern = (fs::temp_directory_path() / "commando-autoplay-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    return pattern;
  }
  static GameStartup Prepare(const fs::path& data) {
    return GameStartup::Prepare(std::string(COMMANDO_SOURCE_DIR "/content"), data.string(), "autoplay_bench");
  }

  struct Played {
    game::AutoplayResult result;
    double wall = 0;
    double cpu = 0;
  };
  // A mission, or with `mode` empty the activity level `level` of the second flow.
  Played Play(std::optional<Mode> mode, int level, uint64_t seed, std::optional<int> gun) {
    engine::ScenarioSetup fresh = setup;
    fresh.seed = seed;
    engine::ScenarioSession session(fresh);
    session.SetFrameSeconds(kFrame);
    Clock::time_point start = Clock::now();
    double cpuStart = ThreadSeconds();
    Played p{mode ? game::PlayLevelWithBot(session, *mode, level, seed, gun) : game::PlayActivityWithBot(session, level, seed),
             0, 0};
    p.wall = std::chrono::duration<double>(Clock::now() - start).count();
    p.cpu = ThreadSeconds() - cpuStart;
    return p;
  }
};

std::optional<int> Gun(int64_t which) {
  return which == 0 ? std::nullopt : game::GunIndexOf("Rifle");
}

void BM_AutoplayEveryLevel(benchmark::State& state) {
  Game g;
  const auto seed = static_cast<uint64_t>(state.range(0));
  const std::optional<int> gun = Gun(state.range(1));
  for (auto _ : state) {
    double game = 0, wall = 0, cpu = 0, slowest = 0;
    int won = 0, played = 0;
    // Every mode's missions, then the activity levels (no mode).
    std::vector<std::optional<Mode>> kinds(std::begin(kModes), std::end(kModes));
    kinds.push_back(std::nullopt);
    for (std::optional<Mode> m : kinds) {
      const std::string name(m ? game::ModeName(*m) : game::kActivityLevels);
      int modeWon = 0;
      for (int n = 1; n <= (m ? game::LevelsOf(*m) : game::kActivityLevelCount); ++n) {
        Game::Played p = g.Play(m, n, seed, gun);
        ++played;
        modeWon += p.result.won ? 1 : 0;
        game += p.result.playedSeconds;
        wall += p.wall;
        cpu += p.cpu;
        if (p.cpu > slowest) {
          slowest = p.cpu;
          state.SetLabel("slowest " + name + " " + std::to_string(n));
        }
        if (!p.result.won) std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(seed),
                                        game::ResultLine(name, n, p.result).c_str());
      }
      won += modeWon;
      state.counters[name + "Won"] = modeWon;
    }
    state.counters["won"] = won;
    state.counters["levels"] = played;
    state.counters["slowestLevel_s"] = slowest;
    state.counters["xRealTime"] = wall > 0 ? game / wall : 0;
    // By processor time, which other programs on the machine do not inflate.
    state.counters["xRealTimeCpu"] = cpu > 0 ? game / cpu : 0;
  }
}
BENCHMARK(BM_AutoplayEveryLevel)
    ->ArgNames({"seed", "gun"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_AutoplayLevel(benchmark::State& state) {
  Game g;
  const auto mode = static_cast<Mode>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  Game::Played p;
  for (auto _ : state) p = g.Play(mode, level, 1, std::nullopt);
  state.counters["won"] = p.result.won ? 1 : 0;
  state.counters["gameSeconds"] = p.result.playedSeconds;
  state.counters["xRealTime"] = p.wall > 0 ? p.result.playedSeconds / p.wall : 0;
}
BENCHMARK(BM_AutoplayLevel)
    ->ArgNames({"mode", "level"})
    ->Args({static_cast<int>(Mode::Day), 1})
    ->Args({static_cast<int>(Mode::Airstrike), 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
