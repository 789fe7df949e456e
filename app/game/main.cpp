// commando: the game in a window. Opens the window, starts at the first scene of the
// build list (or the one asked for) and plays until the window is closed.

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "app/common/CommonOptions.h"
#include "app/common/GameStartup.h"
#include "app/common/LaunchObjects.h"
#include "app/common/StartupErrors.h"
#include "app/common/TimedSceneReader.h"
#include "app/replay/InputRecording.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayStart.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "platform/core/EnumNames.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/adsoverlay/AdOverlay.h"
#include "platform/backend/sdl/GameWindow.h"
#include "platform/core/SceneFileReader.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreError.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/system/DeviceSettings.h"
#include "platform/settings/Settings.h"

namespace {

// The exit code for a command line that does not parse, also handed to RunReportingErrors for what
// Run throws.
constexpr int kUsageOrLoadError = 2;
// A recorded session steps the game by the replays' frame time.
constexpr double kRecordFrameSeconds = 0.02;
// Run compares a level's scene with this name to tell a mission from a level that opens over the
// flow's base scene.
constexpr const char* kMissionScene = "GamePlay";

// The optional members tell "not given" from a value, which Run needs where an option overrides
// the player's settings.
struct Options : CommonOptions {
  std::optional<std::string> windowed;
  bool fullscreen = false;
  std::string scene = "0";
  std::optional<std::string> screenshot;
  int frames = 1;
  std::optional<std::string> replay;
  bool timings = false;
  bool autoplay = false;
  std::optional<std::string> mission;
  std::optional<std::string> record;
  // Kept apart because scene has a default: "0" in it does not tell whether the player asked for
  // that scene.
  bool sceneGiven = false;
};

// A fresh folder for a recorded session's store, removed afterwards.
struct ScratchFolder {
  // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
  // buffer, and path is taken from it afterwards.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "commando-record-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the recording");
    path = pattern;
  }
  // The overload with an error code is used because a failed removal must not throw out of a
  // destructor.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// Thrown by the functions below for option values that parse as text but name no usable mission,
// scene, size or replay.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Day:3": the mode and level a mission started from the command line plays.
void ChooseMission(const std::string& text) {
  using G = game::GameConstantsLocal;
  // The matches point into text rather than copying it, so text has to stay alive and unchanged
  // while parts is used. The pattern's limit of three digits keeps std::stoi within range.
  std::smatch parts;
  if (!std::regex_match(text, parts, std::regex(R"(([A-Za-z]+):(\d{1,3}))"))) {
    throw UsageError("--mission " + text + ": expected MODE:LEVEL, e.g. Day:1");
  }
  // The name must match the enum's spelling exactly, case included. The choice is left in the
  // static SelectedMode and LevelNo, so this has to run before the mission scene is loaded.
  for (const auto& [name, value] : engine::EnumNames<G::Mode>::Get()) {
    if (name == parts[1].str()) {
      G::SelectedMode = static_cast<G::Mode>(value);
      G::LevelNo = std::stoi(parts[2]);
      if (G::LevelNo < 1) throw UsageError("--mission " + text + ": levels count from 1");
      return;
    }
  }
  throw UsageError("--mission " + text + ": the modes are Day, Night, ChiefRescue, CommandoNight, Airstrike, StoryMode");
}

// "Day:3", "Activity:2": the level a recorded session plays, as the replay file names it.
ReplayFile RecordingOf(const std::string& text, uint64_t seed) {
  // The order of the three tests matters: parts holds a mode and a level only once the pattern has
  // matched. An empty scene name from SceneOf means the mode is not one a replay can start.
  std::smatch parts;
  ReplayFile file;
  if (!std::regex_match(text, parts, std::regex(R"(([A-Za-z]+):(\d{1,3}))")) ||
      ReplayStart::SceneOf(parts[1]).empty() || std::stoi(parts[2]) < 1) {
    throw UsageError("--mission " + text + ": expected MODE:LEVEL with a mode of Day, Night, ChiefRescue, "
                     "CommandoNight, Airstrike, StoryMode, Activity or FreeMode and a level from 1");
  }
  // This fills the header alone. The frames, controls and digests are added by
  // InputRecording::Fill once the window has closed.
  file.program = ReplayFile::kProgram;
  file.seed = seed;
  file.frameSeconds = kRecordFrameSeconds;
  file.mode = parts[1];
  file.level = std::stoi(parts[2]);
  file.scene = ReplayStart::SceneOf(file.mode);
  file.driver = "commando --record (a player in the window)";
  return file;
}

// A build index ("3") or a scene name from the build list.
int SceneIndex(const std::string& scene, const engine::SceneManager& scenes) {
  int count = scenes.sceneCountInBuildSettings();
  if (count == 0) throw UsageError("the build list (build.json) names no scene to start with");
  // Text made of digits alone is taken as an index, so a scene whose name is a number cannot be
  // chosen by that name.
  if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos) {
    // More than six digits are replaced by count, which fails the range check below with the usual
    // message instead of making std::stoi throw on overflow. With 12 scenes, "11" is accepted and
    // "12" or "99999999" is refused.
    int index = scene.size() > 6 ? count : std::stoi(scene);
    if (index >= count) {
      throw UsageError("--scene " + scene + ": the build list has scenes 0 to " + std::to_string(count - 1));
    }
    return index;
  }
  int index = scenes.BuildIndexOf(scene);
  if (index < 0) throw UsageError("--scene " + scene + ": no scene of that name in the build list");
  return index;
}

// Prepares settings and window, opens the preference store, builds the engine inside an inner
// block, loads the first scene and hands control to the window until it closes. The scratch folder
// is declared first so that it is removed last, after the store and the engine that use it are
// gone.
int Run(const Options& options, const char* argv0, std::chrono::steady_clock::time_point started) {
  // A recorded session starts as its replay will: on a fresh store, not the player's.
  std::optional<ScratchFolder> scratch;
  std::optional<ReplayFile> recorded;
  std::optional<std::string> dataDir = options.dataDir;
  // With --record the scratch folder replaces even a data folder given on the command line, so
  // that saved progress cannot make the recording differ from its replay.
  if (options.record) {
    recorded = RecordingOf(options.mission.value_or("Day:1"), options.seed);
    scratch.emplace();
    dataDir = scratch->path.string();
  }
  GameStartup startup = GameStartup::Prepare(options.contentDir, dataDir, argv0);
  engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(*engine::Settings::Current()));

  engine::GameWindowOptions window;
  window.contentDir = startup.contentDir;
  // The player's display settings, unless the command line says otherwise.
  engine::DisplayOptions display = engine::DeviceSettings::DisplayFrom(*engine::Settings::Current());
  // --fullscreen wins over everything. Without it, --windowed turns off a full screen asked for by
  // the settings, and with neither the settings decide.
  window.window.fullscreen = options.fullscreen || (display.fullscreen && !options.windowed);
  window.window.width = display.width;
  window.window.height = display.height;
  if (options.windowed) {
    std::smatch size;
    // Two to five digits a side, so the largest value, 99999, still fits an int.
    if (!std::regex_match(*options.windowed, size, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      throw UsageError("--windowed " + *options.windowed + ": expected WIDTHxHEIGHT, e.g. 1280x720");
    }
    window.window.width = std::stoi(size[1]);
    window.window.height = std::stoi(size[2]);
  }
  // The frame count is handed over only with a screenshot, so an ordinary session is not cut short
  // by the default of 1.
  if (options.screenshot) {
    window.screenshot = *options.screenshot;
    window.frames = options.frames;
  }
  if (options.replay) {
    try {
      window.replay = engine::InputReplay::Load(*options.replay);
    } catch (const std::runtime_error& e) {
      // Rethrown with the option's name in front, so that the player sees which argument was
      // wrong.
      throw UsageError(std::string("--replay ") + e.what());
    }
  }

  // The store is opened and bound before the engine exists and unbound after the block below has
  // destroyed it, so preferences can be used during the engine's whole life.
  auto store = engine::PreferenceStore::Open(startup.dataDir);
  engine::PlayerPrefs::Bind(store.get());
  int exitCode = 0;
  {
    engine::EngineHost runtime(engine::EngineConfig{options.seed}, startup.dataDir);
    engine::Engine& game = runtime.engine();
    engine::JsonSceneLoader loader(startup.contentDir);
    TimedSceneReader timedLoader(loader);
    // The cast gives both branches one pointer type, as the two readers are different classes. The
    // timed reader wraps the plain one, so both load the same files.
    game.scenes().SetLoader(options.timings ? static_cast<engine::SceneFileReader*>(&timedLoader) : &loader);
    if (options.timings) window.timedFrom = started;
    game.scenes().SetBuildList(startup.buildList);
    // A player's device: the simulated networks fill their videos on their own.
    runtime.ads().AnswerOnItsOwn(true);
    CreateLaunchObjects(game);
    std::optional<InputRecording> recording;
    if (recorded) {
      // Attached before any scene is loaded, so that frame 0 is counted. The window is given the
      // same fixed frame time, since the recording derives its digest interval from it.
      recording.emplace(recorded->frameSeconds);
      recording->Attach(game);
      window.frameSeconds = recorded->frameSeconds;
    }
    engine::AdOverlay::Create(game);
    std::optional<ReplayFile> level = recorded;
    // From here level is set for a recording, or for --mission without --scene. With both
    // --mission and --scene it stays empty, and the last branch below sets the mode and loads the
    // scene asked for.
    if (!level && options.mission && !options.sceneGiven) level = RecordingOf(*options.mission, options.seed);
    // Played, not recorded, an activity level opens over the flow's base scene, whose
    // loader its restart, next level and menu go through.
    const bool overFlow = level && !recorded && level->scene != kMissionScene;
    if (overFlow) {
      // The preference counts levels from 0 and the command line from 1: Activity:2 stores 1. It
      // is written before the base scene loads, and the level's own scene follows in beforeStep.
      engine::PlayerPrefs::SetInt(game::prefkeys::kActivity, level->level - 1);
      game.scenes().LoadSceneNow(game.scenes().BuildIndexOf(game::flowscenes::kBase));
    } else if (level) {
      // The level of --mission, started as a recording starts it.
      try {
        ReplayStart::Load(game, *level);
      } catch (const ReplayStartError& e) {
        throw UsageError(std::string("--mission: ") + e.what());
      }
    } else {
      if (options.mission) ChooseMission(*options.mission);
      game.scenes().LoadSceneNow(SceneIndex(options.scene, game.scenes()));
    }
    // The bot plays whichever mission is loaded, pressing Next once a win has been read.
    std::optional<game::AutoPlayer> bot;
    if (options.autoplay) bot.emplace(game, engine::Input::Current(), game::AutoPlayer::Options{true, options.seed});
    int64_t frame = 0;
    // The callback holds references to this block's locals, so they must outlive GameWindow::Run.
    // The first call sees now as 0, so work tied to now == 1 happens just before the second step.
    window.beforeStep = [&] {
      // The briefing is confirmed after the first frame, as the replay's start does; the
      // bot waits for that, so that it does not confirm it a frame early.
      const int64_t now = frame++;
      if (recorded && now == 1) ReplayStart::Confirm(game, *recorded);
      if (overFlow && now == 1) {
        game::flow::Unload(game::flowscenes::kMainMenu);
        game::flow::Load(level->scene);
      }
      // This comes after Confirm in the same call, so in a recording the bot's first turn finds
      // the briefing already confirmed.
      if (bot && (!recorded || now >= 1)) bot->Frame();
    };
    exitCode = engine::GameWindow::Run(game, &runtime.audio(), std::move(window));
    // Done inside the block because Fill captures the end state from the engine, which must still
    // exist.
    if (recording) {
      recording->Fill(*recorded, game);
      // A replay needs at least one frame, as ReplayFile::Read refuses a count of 0. A failure
      // code from the window is kept, and a 0 becomes 1.
      if (recorded->frames == 0) {
        std::cerr << "commando: --record " << *options.record << ": no frame was played; nothing recorded" << std::endl;
        exitCode = exitCode ? exitCode : 1;
      } else {
        try {
          recorded->Write(*options.record);
          std::cout << *options.record << ": " << recorded->frames << " frames, " << recorded->endSummary << std::endl;
        } catch (const ReplayFileError& e) {
          std::cerr << "commando: " << e.what() << std::endl;
          exitCode = 1;
        }
      }
    }
  }
  engine::PlayerPrefs::Bind(nullptr);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that the load-time report includes parsing the options.
  const auto started = std::chrono::steady_clock::now();
  CLI::App app{"Commando: the game in a window.", "commando"};
  Options options;
  options.AddTo(app);
  app.add_option("--windowed", options.windowed, "A window of this size in pixels, WIDTHxHEIGHT (default: the settings' size)");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen (default: as the settings say)");
  app.add_option("--scene", options.scene, "Start at this build index or scene name (default 0)");
  // Kept so that --frames can be tied to it: a frame count without --screenshot is refused.
  auto* shot = app.add_option("--screenshot", options.screenshot,
                              "Render --frames frames at 1/60 s each, write the last to this PNG and exit");
  app.add_option("--frames", options.frames, "Frames to render before the screenshot (default 1)")
      ->check(CLI::PositiveNumber)
      ->needs(shot);
  app.add_option("--replay", options.replay,
                 "Play the input recorded in this file into the window (see platform/backend/sdl/InputReplay.h)")
      ->check(CLI::ExistingFile);
  app.add_option("--record", options.record,
                 "Record the session (the level of --mission, default Day:1, on a fresh store and --seed) to this "
                 "replay file when the window closes; commando-sim replay plays it again (docs/replay-files.md)");
  app.add_flag("--timings", options.timings,
               "Log how long start-up, each scene file and any slow frame took (the load-time report)");
  app.add_flag("--autoplay", options.autoplay,
               "The autoplay bot plays the missions (from the mission scene unless --scene says otherwise)");
  app.add_option("--mission", options.mission,
                 "Start at the mission scene playing MODE:LEVEL, e.g. Day:3, or at activity level N of the "
                 "character-select flow with Activity:N (unless --scene says otherwise)");
  try {
    app.parse(argc, argv);
    options.sceneGiven = app.count("--scene") > 0;
    // This default matters for --autoplay alone. With --mission and no --scene, Run takes the
    // scene from the level instead.
    if ((options.autoplay || options.mission) && !options.sceneGiven) options.scene = "GamePlay";
    // The ValidationError is a ParseError, so the handler below reports it like any other bad
    // option.
    if (options.record && app.count("--scene")) {
      throw CLI::ValidationError("--record", "starts at the level of --mission, not at a --scene");
    }
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message or the help text itself. Its code is 0 for --help, which stays 0,
    // and its various error codes all become 2.
    return app.exit(e) == 0 ? 0 : kUsageOrLoadError;
  }

  return RunReportingErrors("commando", kUsageOrLoadError, [&] { return Run(options, argv[0], started); });
}
