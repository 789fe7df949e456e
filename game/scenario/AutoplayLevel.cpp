#include "game/scenario/AutoplayLevel.h"

#include <array>
#include <cstdio>
#include <functional>

#include "game/autoplay/AutoPlayer.h"
#include "game/core/GunCatalogue.h"
#include "game/core/PrefKeys.h"
#include "game/mission/GamePlay.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "game/secondflow/MyTimer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/UiHotkeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scenario/ScenarioSession.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

constexpr std::array<std::pair<std::string_view, Mode>, 6> kModes{{{"Day", Mode::Day},
                                                                     {"Night", Mode::Night},
                                                                     {"ChiefRescue", Mode::ChiefRescue},
                                                                     {"CommandoNight", Mode::CommandoNight},
                                                                     {"Airstrike", Mode::Airstrike},
                                                                     {"StoryMode", Mode::StoryMode}}};
// The screen the bot's key presses are judged on, as the window's default.
constexpr engine::Vec2 kScreen{1280, 720};
// Past the level's time limit (or this, without one) a game still going is given up.
constexpr double kSpareSeconds = 60;
constexpr double kNoLimitSeconds = 900;

}  // namespace

int LevelsOf(Mode mode) {
  switch (mode) {
    case Mode::Night:
      return GameConstantsLocal::maxLevelsNightMode;
    case Mode::Airstrike:
      return GameConstantsLocal::maxLevelsAirStrike;
    case Mode::StoryMode:
      return GameConstantsLocal::MaxLevelinStoryMode;
    default:
      return GameConstantsLocal::maxLevels;
  }
}

std::optional<Mode> ModeFromName(std::string_view name) {
  for (const auto& [n, m] : kModes) {
    if (n == name) return m;
  }
  return std::nullopt;
}

std::string_view ModeName(Mode mode) {
  for (const auto& [n, m] : kModes) {
    if (m == mode) return n;
  }
  return "?";
}

std::string ResultLine(Mode mode, int level, const AutoplayResult& r) { return ResultLine(ModeName(mode), level, r); }

std::string ResultLine(std::string_view levels, int level, const AutoplayResult& r) {
  std::string outcome = r.won ? "won" : "lost (" + r.why + ")";
  char text[256];
  std::snprintf(text, sizeof text, "%s %d: %s in %.1f s, %d shots, %d hits, %.0f damage taken",
                std::string(levels).c_str(), level, outcome.c_str(), r.seconds, r.shots, r.hits, r.damageTaken);
  return text;
}

std::optional<int> GunIndexOf(std::string_view name) {
  std::vector<std::string> names = GunCatalogue::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

AutoplayResult PlayLevelWithBot(engine::ScenarioSession& session, Mode mode, int level, uint64_t seed,
                                std::optional<int> gun) {
  // Airstrike opens once Day's twenty levels are won; their rewards (29,050 cash and five
  // diamonds, and the garage's first diamond) buy its machine gun (4,000 cash and three
  // diamonds), the gun a player takes against gunships.
  if (!gun && mode == Mode::Airstrike) gun = GunIndexOf("Machine Gun");
  if (gun) {
    std::vector<std::string> names = GunCatalogue::Names();
    if (*gun >= 0 && static_cast<size_t>(*gun) < names.size()) {
      engine::PlayerPrefs::SetInt(prefkeys::GunKey(names[static_cast<size_t>(*gun)], prefkeys::GunPref::Owned), 1);
      engine::PlayerPrefs::SetInt(prefkeys::kSelectedVehicle, *gun);
    }
  }
  GameConstantsLocal::SelectedMode = mode;
  GameConstantsLocal::LevelNo = level;
  engine::PlayerPrefs::SetInt("CutshotScene", 1);
  engine::Engine& engine = session.engine();
  int scene = engine.scenes().BuildIndexOf("GamePlay");
  engine.scenes().LoadSceneNow(scene < 0 ? 5 : scene);
  // The level's time limit is known once its start-up has run.
  return PlayWithBot(session, seed, [] {
    GamePlay* mission = GamePlay::Current();
    return mission && mission->levelTime > 0 ? mission->levelTime + kSpareSeconds : kNoLimitSeconds;
  });
}

AutoplayResult PlayActivityWithBot(engine::ScenarioSession& session, int level, uint64_t seed) {
  // As the flow's level screen leaves it: the level chosen, the menu gone, the level
  // scene added on the flow's base.
  engine::PlayerPrefs::SetInt(prefkeys::kActivity, level - 1);
  engine::Engine& engine = session.engine();
  engine.scenes().LoadSceneNow(engine.scenes().BuildIndexOf(flowscenes::kBase));
  session.RunFrames(2);
  flow::Unload(flowscenes::kMainMenu);
  flow::Load(flowscenes::kActivityLevel);
  return PlayWithBot(session, seed, [&engine, level] {
    const MyTimer* timer = engine.FindObjectOfType<MyTimer>();
    const size_t i = static_cast<size_t>(level - 1);
    return timer && i < timer->LevelTimes.size() ? timer->LevelTimes[i] + kSpareSeconds : kNoLimitSeconds;
  });
}

AutoplayResult PlayWithBot(engine::ScenarioSession& session, uint64_t seed, const std::function<double()>& limit) {
  engine::Engine& engine = session.engine();
  engine::Input& input = engine::Input::Current();
  AutoPlayer bot(engine, input, AutoPlayer::Options{false, seed});
  AutoplayReport report;
  session.SetFrameHook([&] {
    report.Frame(engine);
    if (report.done()) return;
    bot.Frame();
    // As the window does each frame; only a press can click a button.
    if (bot.pressedButtonKey()) engine::UiHotkeys::Update(engine, input, kScreen);
  });
  const int64_t frames = session.FramesFor(kNoLimitSeconds + kSpareSeconds);
  int64_t played = 0;
  for (; played < frames && !report.done(); ++played) {
    session.RunFrames(1);
    if (report.result().seconds > limit()) {
      report.GiveUp("still playing after " + std::to_string(static_cast<int>(limit())) + " s");
    }
  }
  report.GiveUp("no outcome");
  session.SetFrameHook(nullptr);
  input.ReleaseAll();
  AutoplayResult result = report.result();
  result.playedSeconds = static_cast<double>(played) * session.frameSeconds();
  return result;
}

}  // namespace game
