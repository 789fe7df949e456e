/*
 * Runs mission scripts given as text through the scenario compiler and runner, and checks the exit
 * code and the messages. The suite first registers the platform, kit and game commands. Run then
 * writes a build list for the mission scene, points the setup at temporary folders and captures
 * the output in `out` and `err`. Counts of passed checks are read from `out`, and refused commands
 * from the result's `error`.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "MissionScene.h"
#include "game/scenario/MissionCommands.h"
#include "kit/scenario/KitCommands.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenariocommands/PlatformCommands.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "tests/platform/prefs/TempFolder.h"

namespace missiontest {
namespace {

// A designer's scripts on the made-up mission scene, run as commando-sim runs them.
class GamePlayScriptTest : public ::testing::Test {
 protected:
  // Once for the suite is enough, but it must come before Run compiles a script that uses these
  // commands.
  static void SetUpTestSuite() {
    engine::RegisterPlatformScenarioCommands();
    kit::RegisterKitDamageCommands();
    game::RegisterGameMissionCommands();
  }

  engine::ScenarioResult Run(game::GameConstantsLocal::Mode mode, int level, MissionLayout layout,
                             const std::string& lines) {
    engine::JsonSceneLoader loader(kittest::ArenaWorld::PrepareContent());
    engine::ScenarioSetup setup;
    setup.dataDir = data.Path();
    setup.buildList = WriteMissionBuild(scenes.Path(), layout, mode, level);
    setup.loader = &loader;
    // Emptied because one test may call Run several times and searches the output of the latest
    // run only.
    out.str("");
    err.str("");
    return engine::ScenarioRunner::Run(engine::ScenarioRunner::Compile("frametime 0.02\n" + lines, "m.scn"), setup, out,
                                       err);
  }

  // Both folders last for the whole test, so repeated runs share them.
  TempFolder data, scenes;
  std::ostringstream out, err;
};

TEST_F(GamePlayScriptTest, AnAirstrikeLevelFromBriefingToTheClearedPanel) {
  // Level 5 needs two gunships: the one released when the ground is clear and its replacement. The
  // reward of 900 on top of 100 gives the 1000 expected at the end.
  engine::ScenarioResult r = Run(game::GameConstantsLocal::Mode::Airstrike, 5, {.soldiers = 2, .lateHelicopters = 1}, R"(
state set SelectedMode Airstrike
state set LevelNo 5
pref set CutshotScene 1
pref set CurrentCash 100
scene load 5
expect active GamePlay.objectivePanel true
expect timescale 0
expect text GamePlay.TimeText "03:10"
call GamePlay.OnClickObjectivePanelOk
kill enemies all
frames 1
expect active GamePlay.countBox true
kill helicopters 1
wait 0.2
expect text GamePlay.heliDestroyText "1/2"
kill helicopters all
wait 0.2
state expect helicopterDestroyedCount 2
wait 7
expect active GamePlay.levelClearedPanel true
expect text GamePlay.cashEarnStatement "You Have earned 900 cash and 1 Diamond."
pref expect CurrentCash 1000
pref absent UnlockedLevelsAirStrikeMode
expect analytics "LevelUp" LevelNo=5
)");
  EXPECT_EQ(r.ExitCode(), 0) << out.str() << r.error;
  // Eight `expect` lines, `state expect`, `pref expect` and `pref absent` make eleven checks.
  EXPECT_NE(out.str().find("11 passed, 0 failed"), std::string::npos) << out.str();
}

TEST_F(GamePlayScriptTest, TheTimeLeverRunsTheClockOutAndTheCommandsRefuseWhatIsNotThere) {
  struct Case {
    const char* lines;
    int exitCode;
    const char* message;
  };
  const char* start = "state set SelectedMode Day\nstate set LevelNo 2\npref set CutshotScene 1\nscene load 5\n"
                      "call GamePlay.OnClickObjectivePanelOk\n";
  const Case cases[] = {
      {"mission time 0.5\nwait 0.4\nexpect active GamePlay.revivePanel false\nwait 0.2\n"
       "expect active GamePlay.revivePanel true\nexpect active GamePlay.reviveTimeAnim true\n",
       0, "3 passed"},
      {"kill helicopters 1\n", 2, "m.scn:7: only 0 helicopters are flying to shoot down"},
      {"mission time -1\n", 2, "m.scn:7: "},
  };
  for (const Case& c : cases) {
    engine::ScenarioResult r = Run(game::GameConstantsLocal::Mode::Day, 2, {}, std::string(start) + c.lines);
    EXPECT_EQ(r.ExitCode(), c.exitCode) << c.lines << r.error << out.str();
    std::string said = r.error + out.str();
    EXPECT_NE(said.find(c.message), std::string::npos) << c.lines << said;
  }
  // Leaves out `start`, so no scene has been loaded for the command to act on.
  engine::ScenarioResult r = Run(game::GameConstantsLocal::Mode::Day, 2, {}, "mission time 10\n");
  EXPECT_EQ(r.ExitCode(), 2);
  EXPECT_NE(r.error.find("no mission is loaded"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace missiontest
