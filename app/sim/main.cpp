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

#include "AutoplayRun.h"
#include "ReplayCommands.h"
#include "KillLoop.h"
#include "Monkey.h"
#include "SimCommands.h"
#include "app/common/CommonOptions.h"
#include "app/common/GameStartup.h"
#include "app/common/LaunchObjects.h"
#include "app/common/StartupErrors.h"
#include "game/scenario/AutoplayLevel.h"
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

// Kept apart from 1, which the jobs return for a failed expectation, a fault or a replay that
// differs, so a caller can tell a bad command line from a bad result.
constexpr int kUsageOrLoadError = 2;

// One struct takes the flags of every subcommand, each bound to its own fields in main; the seed,
// content folder and data folder used below come from CommonOptions.
struct Options : CommonOptions {
  std::string script;
  int kills = 50;
  long long events = 1000;
  int fd = -1;
  RecordRequest record;
  std::string replay;
  std::string mode;
  std::optional<std::string> gun;
  // 0 stands for "not given": the --level check starts at 1, so 0 cannot be typed, and RunAutoplay
  // passes it on to mean every level.
  int level = 0;
  bool all = false;
  std::string flow;
};

// The store as the game opens it, in the data folder the options name.
std::filesystem::path DataDir(const Options& options, const char* argv0) {
  return GameStartup::Prepare(options.contentDir, options.dataDir, argv0).dataDir;
}

// Hands the loop this program's own path, the number of kills and the seed, and returns the loop's
// result as the exit code. Only a folder made here is removed afterwards; one named with
// --data-dir is left alone.
int RunKillLoop(const Options& options, const char* argv0) {
  KillLoop loop;
  // Linux's link to the running executable, so the loop gets this same binary, which also holds
  // the write-loop subcommand, whatever argv[0] or the working folder says.
  loop.program = fs::canonical("/proc/self/exe");
  loop.kills = options.kills;
  loop.seed = options.seed;
  std::optional<fs::path> scratch;
  if (options.dataDir) {
    loop.dataDir = DataDir(options, argv0);
  } else {
    // mkdtemp writes the folder's real name over the six X's in place, so the pattern has to be a
    // string of its own that can be changed.
    std::string pattern = (fs::temp_directory_path() / "commando-kill-loop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the kill loop");
    // The store goes one level below the new folder, so scratch ends in "data" and the cleanup
    // must remove its parent: for /tmp/commando-kill-loop-Ab12Cd/data it removes
    // /tmp/commando-kill-loop-Ab12Cd.
    scratch = loop.dataDir = fs::path(pattern) / "data";
  }
  int code = loop.Run(std::cout);
  // With an error_code, remove_all reports a failure there instead of throwing, so a folder that
  // cannot be deleted does not replace the loop's exit code.
  std::error_code ignored;
  if (scratch) fs::remove_all(scratch->parent_path(), ignored);
  return code;
}

// A type of its own lets main catch a wrong autoplay argument separately and print its message
// before returning 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns the options into an AutoplayRun in three steps: which flow, mode and level to play, then
// the seed and save folder, then the engine setup. Mode and level are checked before a folder is
// made; the gun is looked up after Prepare.
int RunAutoplay(const Options& options, const char* argv0) {
  AutoplayRun run;
  // Adds the second flow and leaves the run's mode and level at their defaults; --level is not
  // read in this branch.
  if (options.all) {
    run.secondFlow = true;
  } else if (options.flow == "second") {
    run.mainFlow = false;
    run.secondFlow = true;
    // Only the upper bound needs a test, since the command line already refuses values below 1; an
    // omitted level is 0 and passes.
    if (options.level > game::kActivityLevelCount) {
      throw UsageError("autoplay --level " + std::to_string(options.level) + ": the activity levels are 1 to " +
                       std::to_string(game::kActivityLevelCount));
    }
    run.level = options.level;
  } else {
    run.mode = game::ModeFromName(options.mode);
    // This test must come before the level check, which dereferences run.mode to ask how many
    // levels the mode has.
    if (!run.mode) {
      throw UsageError("autoplay --mode " + options.mode +
                       ": a mode is Day, Night, ChiefRescue, CommandoNight, Airstrike or StoryMode");
    }
    if (options.level > game::LevelsOf(*run.mode)) {
      throw UsageError("autoplay --level " + std::to_string(options.level) + ": " + options.mode + " has levels 1 to " +
                       std::to_string(game::LevelsOf(*run.mode)));
    }
    run.level = options.level;
  }
  // The bot plays a single seed, and 0 is replaced by 1: --seed 0 plays as seed 1, --seed 7 as
  // seed 7.
  run.seeds = {options.seed == 0 ? 1 : options.seed};
  // A scratch save folder unless one is named: the bot's wins are not the player's.
  std::optional<fs::path> scratch;
  std::optional<std::string> dataDir = options.dataDir;
  if (!dataDir) {
    std::string pattern = (fs::temp_directory_path() / "commando-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for autoplay");
    scratch = fs::path(pattern);
    dataDir = pattern;
  }
  GameStartup startup = GameStartup::Prepare(options.contentDir, dataDir, argv0);
  if (options.gun) {
    run.gun = game::GunIndexOf(*options.gun);
    if (!run.gun) throw UsageError("autoplay --gun " + *options.gun + ": no gun of that name in guns.json");
  }
  engine::JsonSceneLoader loader(startup.contentDir);
  run.setup.dataDir = startup.dataDir;
  run.setup.buildList = startup.buildList;
  // The setup keeps only a pointer, so the loader must stay in scope until run.Run has returned.
  run.setup.loader = &loader;
  run.setup.onEngineStart = CreateLaunchObjects;
  engine::Application::SetHeadless(true);
  engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(*engine::Settings::Current()));
  int code = run.Run(std::cout);
  std::error_code ignored;
  if (scratch) fs::remove_all(*scratch, ignored);
  return code;
}

// Every scene as a fresh start loads it, and what the mission needs of each level.
int RunContentCheck(const Options& options, const char* argv0) {
  std::optional<fs::path> scratch;
  // The options are const, so a copy carries the scratch folder to Prepare; when --data-dir is
  // given the copy is used unchanged.
  Options prepared = options;
  if (!options.dataDir) {
    std::string pattern = (fs::temp_directory_path() / "commando-check-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the content check");
    scratch = fs::path(pattern);
    prepared.dataDir = scratch->string();
  }
  GameStartup startup = GameStartup::Prepare(prepared.contentDir, prepared.dataDir, argv0);
  engine::Application::SetHeadless(true);
  // Faults come back as a list instead of stopping at the first, so the output has a line for
  // each, then the totals, and the exit code is 1 if the list has any entry.
  std::vector<ContentFault> faults = ContentChecker(startup.contentDir).CheckBuildList(startup.buildList, startup.dataDir);
  for (const ContentFault& f : faults) std::cout << f.Text() << "\n";
  std::cout << startup.buildList.size() << " scenes checked, " << faults.size() << " faults" << std::endl;
  std::error_code ignored;
  if (scratch) fs::remove_all(*scratch, ignored);
  return faults.empty() ? 0 : 1;
}

// The four subcommands that share Run's setup; kill-loop, check-content and autoplay have
// functions of their own and never get a Job.
enum class Job { Script, Monkey, Record, Replay };

// Builds one ScenarioSetup and hands it to the chosen job, whose result becomes the exit code. The
// loader is a local that the setup points to, so each job has to finish before Run returns.
int Run(const Options& options, const char* argv0, Job job) {
  GameStartup startup = GameStartup::Prepare(options.contentDir, options.dataDir, argv0);

  engine::JsonSceneLoader loader(startup.contentDir);
  engine::ScenarioSetup setup;
  setup.dataDir = startup.dataDir;
  setup.seed = options.seed;
  setup.buildList = startup.buildList;
  setup.loader = &loader;
  setup.onEngineStart = CreateLaunchObjects;

  engine::Application::SetHeadless(true);
  // The monkey is the one job here that loads the input bindings from the settings, and it returns
  // before the script commands are registered, as it reads no script.
  if (job == Job::Monkey) {
    engine::Input::Current().SetBindings(engine::InputBindings::FromSettings(*engine::Settings::Current()));
    return Monkey{setup, options.seed, options.events}.Run(std::cout);
  }
  // Has to stay above both RecordLevel and ScenarioRunner::Load, which are given script files to
  // read.
  RegisterSimCommands();
  if (job == Job::Record) {
    // The seed is a common option and not bound to the request, so it is copied in here; without
    // this line a recording would get the request's default of 0 whatever --seed says.
    RecordRequest request = options.record;
    request.seed = options.seed;
    return RecordLevel(request, setup, std::cout, std::cerr);
  }
  if (job == Job::Replay) return ReplayLevel(options.replay, setup, std::cout, std::cerr);

  engine::ScenarioScript script = engine::ScenarioRunner::Load(options.script);
  return engine::ScenarioRunner::Run(script, setup, std::cout, std::cerr).ExitCode();
}

}  // namespace

// Declares the subcommands, parses the command line into one Options, then dispatches on the
// subcommand that was parsed. Parse errors are dealt with before any game code starts.
int main(int argc, char** argv) {
  CLI::App app{"Plays a scenario script against the game, without a window.", "commando-sim"};
  Options options;
  options.AddTo(app);
  CLI::App* run = app.add_subcommand("run", "Play FILE; exit 0 when every expectation held, 1 when one failed, "
                                            "2 on a script or load error");
  run->add_option("FILE", options.script, "The scenario script (.scn)")->required();
  // Fallthrough passes options the subcommand does not know up to the main app, so a common one
  // may follow it, as in "run level.scn --seed 5". Each subcommand sets it for the same reason.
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
  CLI::App* record = app.add_subcommand(
      "record", "Play a level from its start (fresh store, --seed) with SCRIPT working the player's controls, and "
                "write the controls and the level's digests to --out; exit 0 when written");
  record->add_option("SCRIPT", options.record.script, "The scenario script that plays the level (.scn)")->required();
  // The name is taken as plain text and not checked against a list while parsing; RecordLevel
  // answers a bad mode with exit code 2.
  record->add_option("--mode", options.record.mode,
                     "Day, Night, ChiefRescue, CommandoNight, Airstrike or StoryMode (missions), Activity or FreeMode "
                     "(the character-select flow's levels)")
      ->required();
  record->add_option("--level", options.record.level, "The level, from 1 (default 1)")->check(CLI::Range(1, 1000));
  record->add_option("--frametime", options.record.frameSeconds, "Seconds per frame (default 0.02)")
      ->check(CLI::Range(0.001, 1.0));
  record->add_option("--out", options.record.out, "The replay file to write")->required();
  record->fallthrough();
  CLI::App* replay = app.add_subcommand(
      "replay", "Play a replay file's level again with its recorded controls; exit 0 when it ends as recorded, 1 "
                "naming the first second that differs, 2 for a bad file");
  replay->add_option("FILE", options.replay, "The replay file")->required();
  replay->fallthrough();
  CLI::App* checkContent = app.add_subcommand(
      "check-content", "Load every scene of the content and check what the game expects of it (levels, guns, "
                       "briefing counts, clips, materials, timeline signals); one line per fault, exit 0 when "
                       "there is none");
  checkContent->fallthrough();
  CLI::App* writeLoop = app.add_subcommand("write-loop", "The kill loop's writer: writes without end, telling FD after each write");
  writeLoop->add_option("--fd", options.fd, "Where each acknowledgement goes")->required();
  writeLoop->fallthrough();
  writeLoop->group("");
  CLI::App* autoplay = app.add_subcommand(
      "autoplay", "The autoplay bot plays a level (--mode M --level N), a mode's levels (--mode M), the second "
                  "flow's activity levels (--flow second [--level N]) or every level of both flows (--all) on --seed (default 1), printing per level won or lost, time, shots, hits "
                  "and damage taken; exit 0 when every level was won (a scratch --data-dir unless one is given)");
  auto* modeOption = autoplay->add_option("--mode", options.mode, "Day, Night, ChiefRescue, CommandoNight, Airstrike or StoryMode");
  auto* flowOption = autoplay->add_option("--flow", options.flow, "main (the missions, by --mode) or second (the activity levels)")
                         ->check(CLI::IsMember({"main", "second"}));
  // 1000 is only a coarse limit at parse time; RunAutoplay compares the number with the real level
  // count once the mode or flow is known.
  autoplay->add_option("--level", options.level, "The level (default: every level of the mode or flow)")
      ->check(CLI::Range(1, 1000));
  auto* allFlag = autoplay->add_flag("--all", options.all, "Every level of every mode and every activity level");
  // --all already covers both flows, so giving it together with --flow, or with --mode below, is a
  // parse error.
  allFlag->excludes(flowOption);
  autoplay->add_option("--gun", options.gun, "Own and take this gun of guns.json (default: what a player reaching the mode owns)");
  allFlag->excludes(modeOption);
  autoplay->fallthrough();
  // Exactly one subcommand must be named; the dispatch below relies on this when it treats
  // whatever is left over as "run".
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The library also throws for --help, where exit prints the text and gives 0. Its other codes
    // are folded into 2, so a missing required argument, 106 in CLI11, ends as 2.
    return app.exit(e) == 0 ? 0 : kUsageOrLoadError;
  }

  return RunReportingErrors("commando-sim", kUsageOrLoadError, [&] {
    if (writeLoop->parsed()) WriteLoop(DataDir(options, argv[0]), options.fd);
    if (killLoop->parsed()) return RunKillLoop(options, argv[0]);
    if (checkContent->parsed()) return RunContentCheck(options, argv[0]);
    if (autoplay->parsed()) {
      // Exactly one of the two choices must hold. --mode Day alone gives false != false and
      // passes, --flow second alone gives true != true and passes; neither of them, both together,
      // or --flow main without a mode is refused.
      if (!options.all && options.mode.empty() != (options.flow == "second")) {
        std::cerr << "commando-sim autoplay: name --mode M or --flow second (with --level N for one level), or --all"
                  << std::endl;
        return kUsageOrLoadError;
      }
      try {
        return RunAutoplay(options, argv[0]);
      } catch (const UsageError& e) {
        std::cerr << "commando-sim: " << e.what() << std::endl;
        return kUsageOrLoadError;
      }
    }
    try {
      // Script is the fallback of the chain: the other subcommands were handled above, so only
      // "run" can reach it.
      Job job = monkey->parsed() ? Job::Monkey : record->parsed() ? Job::Record : replay->parsed() ? Job::Replay : Job::Script;
      return Run(options, argv[0], job);
    } catch (const engine::ScenarioError& e) {
      // Script errors already name the file and line.
      std::cerr << e.what() << std::endl;
      return kUsageOrLoadError;
    }
  });
}
