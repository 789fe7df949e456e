/*
 * Checks how the list of scenes is read from JSON and how scenes are loaded from it by index or by
 * name, at once or spread over frames. The BuildList fixture writes three scenes, one with a
 * broken reference, and hands the parsed list to the engine; the tests then follow the Recorder
 * journal to see which hooks ran and in which order. Separate tests read the project's own list
 * and feed malformed lists to the reader. The journal is shared, so tests clear it before the part
 * they compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFileTest.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

class BuildList : public SceneFileTest {
 protected:
  BuildList() {
    content.Write("build.json", R"({ "scenes": [ { "name": "Menu", "path": "scenes/menu.json" },
                                               { "name": "Level", "path": "scenes/level.json" },
                                               { "name": "Broken", "path": "scenes/broken.json" } ] })");
    content.Write("scenes/menu.json", R"({ "objects": [ { "name": "Menu",
        "components": [ { "type": "Recorder", "label": "menu" } ] } ] })");
    content.Write("scenes/level.json", R"({ "objects": [
        { "name": "L1", "components": [ { "type": "Recorder", "label": "l1", "peer": "L2" } ] },
        { "name": "L2", "components": [ { "type": "Recorder", "label": "l2" } ] } ] })");
    // The file parses, but its peer names an object that does not exist, so the failure comes from
    // resolving references.
    content.Write("scenes/broken.json", R"({ "objects": [
        { "name": "X", "components": [ { "type": "Recorder", "label": "x", "peer": "Nowhere" } ] } ] })");
    engine.scenes().SetBuildList(JsonSceneLoader::ReadBuildList(content.Path() / "build.json"));
  }
  std::vector<std::string>& J() { return Recorder::Journal(); }
};

TEST_F(BuildList, EntriesAreReadInOrder) {
  const auto& list = engine.scenes().buildList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].name, "Level");
  EXPECT_EQ(list[1].path, "scenes/level.json");
}

TEST_F(BuildList, LoadSceneNowBuildsAndActivatesTheScene) {
  Scene& scene = engine.scenes().LoadSceneNow(1);
  EXPECT_EQ(&engine.scenes().GetActiveScene(), &scene);
  EXPECT_EQ(scene.name(), "Level");
  EXPECT_EQ(scene.buildIndex(), 1);
  // Objects come to life in file order, each one created and enabled before the next.
  EXPECT_THAT(J(), ElementsAre("l1:Create", "l1:Enable", "l2:Create", "l2:Enable"));
}

TEST_F(BuildList, AsyncLoadAdvancesOverFramesAndSwitchesAtTheEnd) {
  engine.scenes().LoadSceneNow(0);
  Ref<SceneObject> menu = &Find("Menu");
  // This frame is run before the journal is cleared, so the entries compared below start with an
  // ordinary update.
  engine.Step(0.02);
  J().clear();
  // The load takes three frames: progress is 0.3 after the first and 0.9 after the second, when
  // the new scene is built but hidden. The third completes it and swaps the scenes.
  auto op = engine.scenes().LoadSceneAsync("Level");
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(op->progress(), 0.3f);
  EXPECT_EQ(engine.FindObject("L1"), nullptr);
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(menu);
  EXPECT_EQ(engine.FindObject("L1"), nullptr);  // built, not yet active
  engine.Step(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // The Ref reads as empty once the old scene's object is destroyed.
  EXPECT_FALSE(menu);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Level");
  EXPECT_EQ(Find("L1").GetComponent<Recorder>()->peer.Get(), Find("L2").GetComponent<Recorder>());
  // The old scene still gets its full third frame, then is disabled and destroyed before the first
  // object of the new scene is created.
  EXPECT_THAT(J(), ElementsAre("menu:Update", "menu:LateUpdate", "menu:Update", "menu:LateUpdate", "menu:Update",
                               "menu:LateUpdate", "menu:Disable", "menu:Destroy", "l1:Create", "l1:Enable",
                               "l2:Create", "l2:Enable"));
}

TEST_F(BuildList, FailedAsyncLoadReportsAndKeepsTheScene) {
  engine.scenes().LoadSceneNow(0);
  LogCapture log;
  J().clear();
  auto op = engine.scenes().LoadSceneAsync("Broken");
  // Three frames, as many as a successful load needs.
  engine.RunFrames(3, 0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  // An async load has no caller to throw to, so the error goes to the log and to failed().
  EXPECT_TRUE(log.Contains("Scene load failed: scenes/broken.json: X: Recorder.peer: no object at \"Nowhere\""));
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Menu");
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_NE(engine.FindObject("Menu"), nullptr);
  // rfind with position 0 matches only at the start, so this accepts lines from the menu's
  // Recorder and no others.
  for (const std::string& line : J()) EXPECT_EQ(line.rfind("menu:", 0), 0u) << line;
}

TEST(BuildListFile, TheShippedListNamesExistingScenes) {
  const std::filesystem::path root = std::filesystem::path(COMMANDO_SOURCE_DIR) / "content";
  // Paths in the list are relative to the content folder, hence the join with root.
  for (const BuildEntry& entry : JsonSceneLoader::ReadBuildList(root / "build.json"))
    EXPECT_TRUE(std::filesystem::is_regular_file(root / entry.path)) << entry.name << ": " << entry.path;
}

struct BadList {
  const char* name;
  const char* text;
  const char* message;  // after "<file>: "
};

void PrintTo(const BadList& c, std::ostream* os) { *os << c.name; }

class BadBuildList : public ::testing::TestWithParam<BadList> {};

TEST_P(BadBuildList, IsRejectedWithTheEntryNamed) {
  ContentFolder content;
  content.Write("build.json", GetParam().text);
  // The reader puts the path it was given in front of its message, so the expected text is built
  // from that same string.
  const std::string file = (content.Path() / "build.json").string();
  try {
    JsonSceneLoader::ReadBuildList(file);
    FAIL() << "no error";
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(e.what(), file + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildList,
    ::testing::Values(
        BadList{"Malformed", "{ \"scenes\": [\n  { \"name\": \"A\" \"path\": \"a.json\" } ] }",
                ":2:22: syntax error while parsing object - unexpected string literal; expected '}'"},
        BadList{"NotAList", R"({ "scenes": {} })", R"(: expected {"scenes": [{"name": NAME, "path": FILE}, ...]})"},
        BadList{"MissingPath", R"({ "scenes": [ { "name": "A", "path": "a.json" }, { "name": "B" } ] })",
                ": scenes[1]: path: expected a non-empty text, found nothing"},
        BadList{"EmptyName", R"({ "scenes": [ { "name": "", "path": "a.json" } ] })",
                ": scenes[0]: name: expected a non-empty text, found the text \"\""},
        BadList{"DuplicateName", R"({ "scenes": [ { "name": "A", "path": "a.json" }, { "name": "A", "path": "b.json" } ] })",
                ": scenes[1]: the name \"A\" is already in the list"},
        BadList{"UnknownKey", R"({ "scenes": [ { "name": "A", "path": "a.json", "index": 0 } ] })",
                ": scenes[0]: unknown key \"index\" (expected name, path)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
