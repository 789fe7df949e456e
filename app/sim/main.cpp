// commando-sim: the game without a window. Plays scenario scripts against the real game
// code, for tests and for a look at the game on a machine without a display.

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KillLoop.h"
#include "Monkey.h"
#include "SimCommands.h"
#include "app/common/CommonOptions.h"
#include "app/common/GameStartup.h"
#include "app/common/LaunchObjects.h"
#include "app/common/StartupErrors.h"
#include "app/contentcheck/ContentChecker.h"
#include "platform/core/SceneFileReader.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/system/Application.h"
#include "platform/settings/Settings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsageOrLoadError = 2;

struct Options : CommonOptions {
  std::string script;
  int kills = 50;
  long long events = 1000;
  int fd = -1;
};

// The store as the game opens it, in the data folder the options name.
std::filesystem::path DataDir(const Options& options, const char* argv0) {
  return GameStartup::Prepare(options.contentDir, options.dataDir, argv0).dataDir;
}

int RunKillLoop(const Options& options, const char* argv0) {
  KillLoop loop;
  loop.program = fs::canonical("/proc/self/exe");
  loop.kills = options.kills;
  loop.seed = options.seed;
  std::optional<fs::path> scratch;
  if (options.dataDir) {
    loop.dataDir = DataDir(options, argv0);
  } else {
    std::string pattern = (fs::temp_directory_path() / "commando-kill-loop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the kill loop");
    scratch = loop.dataDir = fs::path(pattern) / "data";
  }
  int code = loop.Run(std::cout);
  std::error_code ignored;
  if (scratch) fs::remove_all(scratch->parent_path(), ignored);
  return code;
}

// Every scene as a fresh start loads it, and what the mission needs of each level.
int RunContentCheck(const Options& options, const char* argv0) {
  std::optional<fs::path> scratch;
  Options prepared = options;
  if (!options.dataDir) {
    std::string pattern = (fs::temp_directory_path() / "commando-check-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the content check");
    scratch = fs::path(pattern);
    prepared.dataDir = scratch->string();
  }
  GameStartup startup = GameStartup::Prepare(prepared.contentDir, prepared.dataDir, argv0);
  engine::Application::SetHeadless(true);
  std::vector<ContentFault> faults = ContentChecker(startup.contentDir).CheckBuildList(startup.buildList, startup.dataDir);
  for (const ContentFault& f : faults) std::cout << f.Text() << "\n";
  std::cout << startup.buildList.size() << " scenes checked, " << faults.size() << " faults" << std::endl;
  std::error_code ignored;
  if (scratch) fs::remove_all(*scratch, ignored);
  return faults.empty() ? 0 : 1;
}

int Run(const Options& options, const char* argv0, bool monkey) {
  GameStartup startup = GameStartup::Prepare(options.contentDir, options.dataDir, argv0);

  engine::JsonSceneLoader loader(startup.contentDir);
  engine::ScenarioSetup setup;
  setup.dataDir = startup.dataDir;
  setup.seed = options.seed;
  setup.buildList = startup.buildList;
  setup.loader = &loader;
  setup.onEngineStart = CreateLaunchObjects;

  engine::Application::SetHeadless(true);
  if (monkey) {
    engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(*engine::Settings::Current()));
    return Monkey{setup, options.seed, options.events}.Run(std::cout);
  }
  RegisterSimCommands();

  engine::ScenarioScript script = engine::ScenarioRunner::Load(options.script);
  return engine::ScenarioRunner::Run(script, setup, std::cout, std::cerr).ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays a scenario script against the game, without a window.", "commando-sim"};
  Options options;
  options.AddTo(app);
  CLI::App* run = app.add_subcommand("run", "Play FILE; exit 0 when every expectation held, 1 when one failed, "
                                            "2 on a script or load error");
  run->add_option("FILE", options.script, "The scenario script (.scn)")->required();
  run->fallthrough();
  CLI::App* killLoop = app.add_subcommand(
      "kill-loop", "SIGKILL the game's writes to its preference store N times at random moments and report lost "
                   "acknowledged writes and unreadable stores; exit 0 when both are 0 (a scratch --data-dir "
                   "unless one is given; --seed picks the moments)");
  killLoop->add_option("--kills", options.kills, "How many kills (1,000 for the long run)")->check(CLI::Range(1, 1000000));
  killLoop->fallthrough();
  CLI::App* monkey = app.add_subcommand(
      "monkey", "Play at random (buttons, controls, scene loads) from --seed, checking after each event what must "
                "always hold; exit 0 when nothing broke");
  monkey->add_option("--events", options.events, "How many events (1,000,000 for the long run)")
      ->check(CLI::Range(1LL, 1'000'000'000LL));
  monkey->fallthrough();
  CLI::App* checkContent = app.add_subcommand(
      "check-content", "Load every scene of the content and check what the game expects of it (levels, guns, "
                       "briefing counts, clips, materials, timeline signals); one line per fault, exit 0 when "
                       "there is none");
  checkContent->fallthrough();
  CLI::App* writeLoop = app.add_subcommand("write-loop", "The kill loop's writer: writes without end, telling FD after each write");
  writeLoop->add_option("--fd", options.fd, "Where each acknowledgement goes")->required();
  writeLoop->fallthrough();
  writeLoop->group("");
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kUsageOrLoadError;
  }

  return RunReportingErrors("commando-sim", kUsageOrLoadError, [&] {
    if (writeLoop->parsed()) WriteLoop(DataDir(options, argv[0]), options.fd);
    if (killLoop->parsed()) return RunKillLoop(options, argv[0]);
    if (checkContent->parsed()) return RunContentCheck(options, argv[0]);
    try {
      return Run(options, argv[0], monkey->parsed());
    } catch (const engine::ScenarioError& e) {
      // Script errors already name the file and line.
      std::cerr << e.what() << std::endl;
      return kUsageOrLoadError;
    }
  });
}
