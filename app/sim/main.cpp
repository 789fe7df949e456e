// commando-sim: the game without a window. Plays scenario scripts against the real game
// code, for tests and for a look at the game on a machine without a display.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "SimCommands.h"
#include "app/common/CommonOptions.h"
#include "app/common/GameStartup.h"
#include "app/common/LaunchObjects.h"
#include "app/common/StartupErrors.h"
#include "platform/engine/SceneLoader.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/services/Application.h"
#include "platform/settings/Settings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsageOrLoadError = 2;

struct Options : CommonOptions {
  std::string script;
};

int Run(const Options& options, const char* argv0) {
  GameStartup startup = GameStartup::Prepare(options.contentDir, options.dataDir, argv0);

  engine::JsonSceneLoader loader(startup.contentDir);
  engine::ScenarioSetup setup;
  setup.dataDir = startup.dataDir;
  setup.seed = options.seed;
  setup.buildList = startup.buildList;
  setup.loader = &loader;
  setup.onEngineStart = CreateLaunchObjects;

  engine::Application::SetHeadless(true);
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
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kUsageOrLoadError;
  }

  return RunReportingErrors("commando-sim", kUsageOrLoadError, [&] {
    try {
      return Run(options, argv[0]);
    } catch (const engine::ScenarioError& e) {
      // Script errors already name the file and line.
      std::cerr << e.what() << std::endl;
      return kUsageOrLoadError;
    }
  });
}
