/*
 * Checks that the type registry lists the fields and operations of three mission types under exact
 * names and in an exact order. Of turns a registered type into plain lists of names, and
 * ElementsAreArray compares each list whole, so an added, dropped, renamed or reordered member
 * fails.
 */
#include "game/mission/RegisterGameMissionTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

using ::testing::ElementsAreArray;

struct Registered {
  std::vector<std::string> fields;
  std::vector<std::string> operations;
};

// An unregistered type fails the expectation and returns empty lists, so the test goes on to
// report instead of reading through a null pointer.
Registered Of(const char* type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  EXPECT_NE(info, nullptr) << type;
  Registered r;
  if (!info) return r;
  for (const engine::FieldInfo& f : info->fields) r.fields.push_back(f.name);
  for (const engine::OperationInfo& op : info->operations) r.operations.push_back(op.name);
  return r;
}

TEST(GameMissionTypes, ScenesAndScriptsNameEveryFieldAndOperationAsDeclared) {
  // Has to run before Of, which only looks types up.
  RegisterGameMissionTypes();
  Registered typer = Of("TextTyper");
  EXPECT_THAT(typer.fields, ElementsAreArray({"letterPause", "typeSound", "typeClip", "message", "textComp", "caption"}));
  EXPECT_THAT(typer.operations, ElementsAreArray({"SetTypeWriterText"}));

  Registered manager = Of("TimelineManager");
  // Names match letter for letter, so respelling one on a single side breaks the match.
  EXPECT_THAT(manager.fields,
              ElementsAreArray({"CutsceneCamera", "Fade", "SkipButton", "playableDirector", "Custscens",
                                "CurrentCutscene", "AllCutscenesAssets", "CutscenesShowObject",
                                "CutscenesHideObjects", "Player", "statu", "ins"}));
  EXPECT_THAT(manager.operations,
              ElementsAreArray({"Init", "isTimeLine", "SetAllTimeLineAssets", "PlayFromTimelines", "SkipCutscene"}));

  Registered controller = Of("TimelineController");
  EXPECT_THAT(controller.fields, ElementsAreArray({"Cutscene", "OverideThisTimeline", "SkipButton"}));
  EXPECT_THAT(controller.operations, ElementsAreArray({"Play", "PlayThisTimeline", "SkipCutscene"}));
}

}  // namespace
}  // namespace game
