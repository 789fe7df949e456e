/*
 * Runs short scripts, most of them on the scene "Room", to check how dotted paths such as
 * Gauge.next.hits are followed, compared, set and called. Three results are kept apart. An
 * expectation that holds is counted; one that is wrong about the live scene is reported and the
 * run goes on; a line that makes no sense for the known types, or asks for something that cannot
 * be done, stops the script with code 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScenarioFixture.h"

namespace scenariotest {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using PathTest = ScenarioFixture;

TEST_F(PathTest, FieldsAreReachedThroughReferencesListsAndComponents) {
  // List indexes start at 0, so scores[1] of {3, 5} is 5. A number after the expected value is a
  // tolerance: 0.1 against 0.2 differs by 0.1, which 0.11 allows. References are followed to the
  // live object, so Add 3 on Gauge.next turns its 7 hits into 10.
  Outcome o = Run(R"(scene load "Room"
expect field Gauge.label "first"
expect field Gauge.speed 0.1
expect field Gauge.speed 0.2 0.11
expect field Gauge.mood Calm
expect field Gauge.scores[1] 5
expect field Gauge.next.hits 7
expect field Gauge.next.label "spare"
expect field Gauge.others[0].label "spare"
expect field Gauge.others[1] none
expect field Gauge.panel "Canvas/Label"
expect field Gauge.panel.Text.text "Ready\nset"
expect text Gauge.panel "Ready\nset"
expect active Gauge.panel true
expect active Gauge.next.panel false
call Gauge.next.Add 3
expect field Gauge.next.hits 10
call Gauge.Add 2
expect field Gauge.hits 2
print field Gauge.label
print field Gauge.speed
print field Gauge.next.panel.Text.text
)");
  EXPECT_EQ(o.err, "");
  // Only expectations are counted, 16 of them. Calls and prints are not, and the last print, which
  // finds no Text to show, reports that without adding a failure.
  EXPECT_EQ(o.out,
            "Gauge.label = first\nGauge.speed = 0.1\n"
            "Gauge.next.panel.Text.text: Gauge.next.panel (Canvas/Hidden) has no Text\n"
            "16 passed, 0 failed\n");
}

TEST_F(PathTest, WhatIsNotThereFailsTheExpectationAndTheRunGoesOn) {
  // Each line is well formed and names known fields; only the state of the scene proves it wrong.
  // An index past the end belongs here too, whereas leaving the index out is a script error in the
  // next test.
  Outcome o = Run(R"(scene load "Room"
expect field Gauge.others[1].hits 0
expect field Gauge.others[5].hits 0
expect field Gauge.next.panel.Text.text "x"
expect text Gauge.panel "Ready"
expect active Gauge.next.panel true
expect field Gauge.hits 1
expect field Gauge.speed 0.11
)");
  EXPECT_EQ(o.code(), 1);
  const char* lines[] = {
      "t.scn:2: failed: expect field Gauge.others[1].hits 0: Gauge.others[1] is empty\n",
      "t.scn:3: failed: expect field Gauge.others[5].hits 0: Gauge.others has 2 items\n",
      "t.scn:4: failed: expect field Gauge.next.panel.Text.text \"x\": Gauge.next.panel (Canvas/Hidden) has no Text\n",
      "t.scn:5: failed: expect text Gauge.panel \"Ready\": Gauge.panel shows \"Ready\\nset\"\n",
      "t.scn:6: failed: expect active Gauge.next.panel true: Gauge.next.panel is inactive\n",
      "t.scn:7: failed: expect field Gauge.hits 1: Gauge.hits = 0\n",
      "t.scn:8: failed: expect field Gauge.speed 0.11: Gauge.speed = 0.1\n",
  };
  for (const char* line : lines) EXPECT_THAT(o.out, HasSubstr(line));
  EXPECT_THAT(o.out, EndsWith("0 passed, 7 failed\n"));
}

TEST_F(PathTest, NamesTheRegistryDoesNotKnowAreScriptErrors) {
  struct Case {
    const char* line;
    const char* message;
  };
  // A panel is a plain object, so the name after it has to be a component type. An empty
  // reference, which merely fails an expectation, is an error for call, since there is nothing to
  // run the operation on.
  const Case cases[] = {
      {"expect field Gauge.nope 1", "\"Gauge.nope\": Gauge has no field \"nope\" (it has enabled, hits, speed, "},
      {"expect field Gauge.hits.more 1", "\"Gauge.hits.more\": Gauge.hits is not a reference, so nothing follows it"},
      {"expect field Gauge.panel.Sprite.x 1", "must name one of its component types"},
      {"set field Gauge.hits \"many\"", "set field: VALUE: Gauge.hits: expected an integer"},
      {"set field Gauge.panel.Sprite.x 1", "must name one of its component types"},
      {"expect field Gauge.others.hits 1", "\"Gauge.others.hits\": Gauge.others is a list; write Gauge.others[N]"},
      {"expect field Gauge 1", "\"Gauge\" names a component, not a field"},
      {"expect field Gauge.mood 1", "Gauge.mood holds named values; write the name (it reads Calm)"},
      {"expect active Gauge.panel maybe", "expect active: true|false: expected true or false, found maybe"},
      {"expect active Gauge.hits true", "\"Gauge.hits\" is a value, not a reference to an object"},
      {"call Gauge.Fly", "Gauge has no operation Fly (it has Add, Say, SlowDown)"},
      {"call Gauge.Add", "Add needs an argument (int)"},
      {"call Gauge.Add x", "Add: expected an integer, found the text \"x\""},
      {"call Gauge.SlowDown 1", "call: ARG: SlowDown takes no argument"},
      {"call Gauge", "call: Type.Operation: write Type.Operation"},
      {"call Gauge.others[1].Add 1", "nothing to call Add on: Gauge.others[1] is empty"},
      {"state set LevelNo \"x\"", "LevelNo: expected an integer"},
      {"state expect Nope 1", "GameConstantsLocal has no field \"Nope\" (it has LevelNo, slowMotion, SelectedMood)"},
      {"scene load \"Attic\"", "there is no scene \"Attic\" in the build list (it has Room, Broken, Hall)"},
      {"scene load 3", "there is no scene 3 in the build list"},
      {"frames -1", "frames: N: a frame count is 0 or more"},
      {"frametime 0", "a frame lasts more than 0"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(std::string("scene load \"Room\"\n") + c.line + "\n");
    EXPECT_EQ(o.code(), 2) << c.line;
    EXPECT_THAT(o.err, StartsWith("t.scn:2: ")) << c.line;
    EXPECT_THAT(o.err, HasSubstr(c.message)) << c.line;
  }
}

TEST_F(PathTest, RunStateIsSetAndExpectedByNameOrNumber) {
  // Run state takes a named value as a name, a quoted name or a number, with Calm as 0 and Angry
  // as 1. A component field such as Gauge.mood refuses the number, as the test above shows.
  Outcome o = Run(R"(state expect LevelNo 1
state expect SelectedMood Angry
state expect SelectedMood 1
state set SelectedMood Calm
state expect SelectedMood 0
state set SelectedMood 1
state expect SelectedMood "Angry"
state expect slowMotion 0.25
state set slowMotion 0.1
state expect slowMotion 0.1
state set LevelNo 4
state expect LevelNo 5
print state SelectedMood
)");
  EXPECT_EQ(o.out, "t.scn:12: failed: state expect LevelNo 5: LevelNo = 4\nSelectedMood = Angry\n7 passed, 1 failed\n");
  // The script writes to the static members themselves, and the values are still there after the
  // run.
  EXPECT_EQ(GameConstantsLocal::LevelNo, 4);
  EXPECT_EQ(GameConstantsLocal::SelectedMood, Mood::Angry);
}

}  // namespace
}  // namespace scenariotest
