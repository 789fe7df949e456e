/*
 * Runs short scenario scripts on the arena scene and checks how each ends. The table expects exit
 * code 0 when everything passes, 1 for a failed expectation and 2 for a command that cannot be
 * carried out.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "kit/scenario/KitCommands.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "tests/platform/prefs/TempFolder.h"

namespace kittest {
namespace {

// Scripts on the arena, run as commando-sim runs them.
class KillCommandsTest : public ::testing::Test {
 protected:
  // Registered before any script that uses kill is compiled.
  static void SetUpTestSuite() { kit::RegisterKitDamageCommands(); }

  engine::ScenarioResult Run(const std::string& lines) {
    std::filesystem::path content = ArenaWorld::PrepareContent();
    engine::JsonSceneLoader loader(content);
    engine::ScenarioSetup setup;
    setup.dataDir = data.Path();
    setup.buildList = engine::JsonSceneLoader::ReadBuildList(content / "build.json");
    setup.loader = &loader;
    // These two lines come first, so a case's own first line is reported as t.scn:3.
    std::string text = "frametime 0.02\nscene file \"scenes/arena.json\"\n" + lines;
    // The streams belong to the fixture and Run is called once per case, so the last case's text
    // must go.
    out.str("");
    err.str("");
    return engine::ScenarioRunner::Run(engine::ScenarioRunner::Compile(text, "t.scn"), setup, out, err);
  }

  TempFolder data;
  std::ostringstream out, err;
};

TEST_F(KillCommandsTest, ACountOrAllKillsThatManyAndAskingForMoreStopsTheScript) {
  struct Case {
    const char* lines;
    int exitCode;
    const char* message;  // in the error, or in the output of a failed expectation
  };
  // Five EnemyAI are alive at first, four of them ordinary enemies: 5 - 2 = 3, and killing all
  // leaves 1.
  const Case cases[] = {
      {"kill enemies 2\nexpect count EnemyAI 3\nkill enemies all\nexpect count EnemyAI 1\n", 0, "2 passed"},
      {"kill enemies 5\n", 2, "t.scn:3: only 4 ordinary enemies are alive to kill"},
      {"kill victims 1\nkill victims 1\n", 2, "t.scn:4: only 0 victims are alive to kill"},
      {"kill enemies -1\n", 2, "t.scn:3: "},
      {"kill enemies some\n", 2, "t.scn:3: "},
      {"expect count EnemyAI 4\n", 1, "5 live active EnemyAI"},
      {"expect count Soldier 1\n", 2, "Soldier"},
  };
  for (const Case& c : cases) {
    engine::ScenarioResult r = Run(c.lines);
    EXPECT_EQ(r.ExitCode(), c.exitCode) << c.lines << r.error;
    std::string said = r.error + out.str();
    EXPECT_NE(said.find(c.message), std::string::npos) << c.lines << said;
  }
}

}  // namespace
}  // namespace kittest
