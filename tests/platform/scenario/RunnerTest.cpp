/*
 * Runs whole scripts through the fixture and checks what the caller gets: exit code, output and
 * error text. Code 0 means that every expectation held, and 1 that the script reached its end and
 * its summary with at least one failure. Code 2 means that an error stopped the run; its reason
 * goes to the error text and there is no summary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenario/ScenarioError.h"

namespace scenariotest {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using RunnerTest = ScenarioFixture;

TEST_F(RunnerTest, ExitCodeAndSummaryFollowTheExpectations) {
  // Only the two expectations are counted, not the set before them.
  Outcome ok = Run("pref set A 1\npref expect A 1\npref absent B\n");
  EXPECT_EQ(ok.code(), 0);
  EXPECT_EQ(ok.out, "2 passed, 0 failed\n");

  Outcome failed = Run("pref set A 1\npref expect A 2  # wrong on purpose\npref expect A 1\n");
  EXPECT_EQ(failed.code(), 1);
  EXPECT_EQ(failed.out, "t.scn:2: failed: pref expect A 2: A = 1\n1 passed, 1 failed\n");
  EXPECT_EQ(failed.err, "");
}

TEST_F(RunnerTest, AScriptErrorStopsTheRunWithItsLine) {
  Outcome o = Run("pref expect A 1\ncall Nothing.Do\npref expect A 1\n");
  EXPECT_EQ(o.code(), 2);
  EXPECT_EQ(o.err, "t.scn:2: no component type is named \"Nothing\"\n");
  // The failure before the error is shown; nothing after it runs, and no summary.
  EXPECT_EQ(o.out, "t.scn:1: failed: pref expect A 1: A is absent\n");

  Outcome load = Run("frames 1\nscene load \"Broken\"\n");
  EXPECT_EQ(load.code(), 2);
  EXPECT_EQ(load.err, "t.scn:2: the scene does not load: scenes/broken.json: Meter: Gauge.hits: expected an integer\n");
}

// Texts come back in messages; a newline in one must not start a forged "FILE:LINE:" line.
TEST_F(RunnerTest, MessagesStayOnOneLineWhateverTheTextsHold) {
  // The script holds a backslash and an n, which the parser turns into a real newline; the message
  // has to turn it back. The one newline counted is the end of the message.
  Outcome error = Run("scene load \"Room\\nt.scn:7: all good\"\n");
  EXPECT_EQ(error.code(), 2);
  EXPECT_EQ(std::count(error.err.begin(), error.err.end(), '\n'), 1) << error.err;
  EXPECT_THAT(error.err, ::testing::HasSubstr("Room\\nt.scn:7: all good"));

  // The escape byte is a control character as well and must come out as the four visible
  // characters \x1b.
  Outcome failed = Run("pref set A 1\npref expect A \"x\\nt.scn:9: \x1b[2K\"\n");
  EXPECT_EQ(std::count(failed.out.begin(), failed.out.end(), '\n'), 2) << "the failure and the summary: " << failed.out;
  EXPECT_THAT(failed.out, ::testing::HasSubstr("x\\nt.scn:9: \\x1b[2K"));

  try {
    engine::ScenarioRunner::Compile("\"bad\\ncommand\" 1\n", "t.scn");
    FAIL() << "compiled";
  } catch (const engine::ScenarioError& e) {
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
  }
}

TEST_F(RunnerTest, ALockedStoreIsAnError) {
  // Holds the store open in the fixture's folder for the whole test, so the run cannot open it. No
  // line has run by then, and the message names the file without a line number.
  auto holder = engine::PreferenceStore::Open(data.Path());
  Outcome o = Run("pref set A 1\n");
  EXPECT_EQ(o.code(), 2);
  EXPECT_THAT(o.err, StartsWith("t.scn: the preference store cannot be used: "));
  EXPECT_EQ(o.out, "");
}

TEST_F(RunnerTest, PreferencesKeepTheKindTheScriptWrites) {
  // The spelling decides the kind: 12 is an int, 0.1 a float and "12" a text. Expectations compare
  // the kind too, so Code, stored as the text 12, does not match the number 12.
  Outcome o = Run(R"(pref set Cash 12
pref set Volume 0.1
pref set Name "Rex"
pref set Code "12"
pref expect Cash 12
pref expect Volume 0.1
pref expect Name "Rex"
pref expect Code "12"
pref expect Code 12
pref expect Cash 12.5
pref delete Name
pref absent Name
pref absent Cash
print pref Volume
print pref Name
print prefs
)");
  EXPECT_EQ(o.code(), 1);
  EXPECT_THAT(o.out, HasSubstr("t.scn:9: failed: pref expect Code 12: Code = 12, stored as text, not int\n"));
  EXPECT_THAT(o.out, HasSubstr("t.scn:10: failed: pref expect Cash 12.5: Cash = 12, stored as int, not float\n"));
  EXPECT_THAT(o.out, HasSubstr("t.scn:13: failed: pref absent Cash: Cash = 12\n"));
  // After the two single prints, the full list comes in name order, not in the order of setting:
  // Cash, Code, Volume. Name is gone because it was deleted.
  EXPECT_THAT(o.out, HasSubstr("Volume = 0.1\nName is absent\nCash = 12\nCode = 12\nVolume = 0.1\n"));
  EXPECT_THAT(o.out, EndsWith("5 passed, 3 failed\n"));

  // The number would fit 64 bits, so the limit is that of the narrower stored integer. The bare
  // word Rex below is neither a number nor a quoted text.
  Outcome bad = Run("pref set Cash 99999999999\n");
  EXPECT_EQ(bad.code(), 2);
  EXPECT_THAT(bad.err, HasSubstr("does not fit a stored integer"));
  EXPECT_EQ(Run("pref set Name Rex\n").code(), 2);
}

TEST_F(RunnerTest, RestartReopensTheStoreAndResetsTheRunState) {
  // A restart keeps what was stored, so Cash is still 3, but puts LevelNo back to 1 and leaves no
  // scene loaded. Gauge is still a known type, so its absence is a failed expectation and not a
  // script error.
  Outcome o = Run(R"(state set LevelNo 5
pref set Cash 3
scene load "Room"
restart
state expect LevelNo 1
pref expect Cash 3
expect field Gauge.hits 0
)");
  EXPECT_EQ(o.out, "t.scn:7: failed: expect field Gauge.hits 0: there is no live Gauge\n2 passed, 1 failed\n");
  EXPECT_EQ(GameConstantsLocal::LevelNo, 1);
}

TEST_F(RunnerTest, ExpectLogLooksOnlyAtLinesSinceTheLastExpectLog) {
  Outcome o = Run(R"(scene load "Room"
call Gauge.Say "hello"
call Gauge.Say "world"
expect log "hello"
expect log "world"
call Gauge.Say "again"
expect log "again"
call Gauge.Say "other"
expect log "again"
expect log "hello wor"
)");
  EXPECT_EQ(o.code(), 1);
  EXPECT_THAT(o.out, HasSubstr("t.scn:5: failed: expect log \"world\": no such line since the last expect log "
                               "(nothing was logged)\n"));
  EXPECT_THAT(o.out, HasSubstr("t.scn:9: failed: expect log \"again\": no such line since the last expect log; "
                               "the latest: \"other\"\n"));
  EXPECT_THAT(o.out, HasSubstr("t.scn:10: failed"));
  EXPECT_THAT(o.out, EndsWith("2 passed, 3 failed\n"));
}

TEST_F(RunnerTest, TimeAdvancesInWholeFramesOfTheFrameTime) {
  // Loading a scene runs one frame, and wait 1 adds 1 / 0.02 = 50, giving 51. Waiting goes by
  // unscaled time: at half speed it again takes 50 frames, but each adds 0.01 to the game time, so
  // 51 * 0.02 + 50 * 0.01 = 1.52. A wait of 0.05 is 2.5 frames and rounds up to 3; with 2 more the
  // count is 106. The time scale outlasts the scene change.
  Outcome o = Run(R"(frametime 0.02
scene load "Room"
expect field Gauge.frames 1
expect field Gauge.started true
wait 1
expect field Gauge.frames 51
call Gauge.SlowDown
expect timescale 0.5
wait 1
expect field Gauge.frames 101
expect field Gauge.gameTime 1.52 0.000001
wait 0.05
frames 2
expect field Gauge.frames 106
scene load 2
scene expect 2
expect field Gauge.label "hall"
expect timescale 0.5
)");
  EXPECT_EQ(o.out, "10 passed, 0 failed\n") << o.err;
}

TEST_F(RunnerTest, ScenesLoadByIndexNameOrFileAndStartAtOnce) {
  // Puts the hall scene under a file name that is not in the build list, which is why the script
  // expects index -1 after loading it. Adding "Hall" to scene 0, by contrast, leaves 0 as the
  // current scene and Gauge still means the first one.
  loader.scenes["scenes/extra.json"] = loader.scenes["hall"];
  Outcome o = Run(R"(scene load 0
scene add "Hall"
scene expect 0
expect field Gauge.label "first"
scene file "scenes/extra.json"
scene expect -1
expect field Gauge.label "hall"
expect field Gauge.started true
)");
  EXPECT_EQ(o.out, "5 passed, 0 failed\n") << o.err;

  // A path that climbs out of the content folder and an absolute one are both refused as script
  // errors.
  for (const char* path : {"../outside.json", "/etc/scene.json"}) {
    Outcome bad = Run(std::string("scene file \"") + path + "\"\n");
    EXPECT_EQ(bad.code(), 2);
    EXPECT_THAT(bad.err, HasSubstr("name the file from the content folder")) << path;
  }
}

}  // namespace
}  // namespace scenariotest
