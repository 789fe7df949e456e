/*
 * Checks how scenes are loaded, added, replaced and unloaded, how objects are found by type, and
 * how calls wired into events are validated and invoked. A loader that builds objects from label
 * lists in memory stands in for scene files: a name or index is looked up in the build list, and
 * the path found there goes to the loader. Results are read from the Recorder journal, the active
 * scene's build index, a static tint and the captured log. The tests after the scene fixture need
 * no loader and create their objects directly in an engine of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "TestComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileReader.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Builds each "file" from a list of labels: one root object with a Recorder per label.
// A label "!" makes the build fail half-way; "tint" sets the scene's tint to 5, as a
// scene file's statics would.
class FakeLoader : public SceneFileReader {
 public:
  std::map<std::string, std::vector<std::string>> files;
  void Build(const std::string& path, Scene& scene, Engine& engine) override {
    // The path is the second text of a build list entry; at() throws if no list is stored under
    // it.
    for (const std::string& label : files.at(path)) {
      // Objects for the labels before "!" exist by now, so whoever called Build has to get rid of
      // a half-built scene.
      if (label == "!") throw SceneLoadError(path + ": broken");
      // There is no skip after this, so an object labelled "tint" is made as well.
      if (label == "tint") enginetest::SceneTint::tint = 5;
      SceneObject& o = engine.CreateObjectIn(scene, label, nullptr);
      // Hooks wait until the whole scene is built, so the label is in place when Create runs and
      // the journal reads "a1:Create", not ":Create".
      o.AddComponent<Recorder>()->label = label;
    }
  }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Journal().clear();
    loader.files = {{"a", {"a1", "a2"}}, {"b", {"b1"}}, {"broken", {"x", "!"}}, {"tinted", {"tint"}}};
    engine.scenes().SetLoader(&loader);
    // Positions in this list are the build indices used below: 0 is A, 1 is B, 2 is Broken and 3
    // is Tinted.
    engine.scenes().SetBuildList({{"A", "a"}, {"B", "b"}, {"Broken", "broken"}, {"Tinted", "tinted"}});
  }
  std::vector<std::string>& J() { return Recorder::Journal(); }
  // Declared before the engine and so destroyed after it, since the engine is given a pointer to
  // this loader.
  FakeLoader loader;
  Engine engine;
};

TEST_F(Scenes, EveryCreationRunsBeforeAnyStart) {
  engine.scenes().LoadSceneNow(0);
  engine.Step(0.02);
  // Create and Enable come as a pair for each object. The starts wait for the first frame, when
  // both objects exist.
  EXPECT_THAT(J(), ElementsAre("a1:Create", "a1:Enable", "a2:Create", "a2:Enable", "a1:Start", "a2:Start",
                               "a1:Update", "a2:Update", "a1:LateUpdate", "a2:LateUpdate"));
}

TEST_F(Scenes, SingleLoadAtFrameEndReplacesTheSceneAndKeepsKeptObjects) {
  engine.scenes().LoadSceneNow(0);
  SceneObject& kept = engine.CreateObject("music");
  engine.KeepAcrossLoads(kept);
  Ref<SceneObject> keptRef = &kept;
  engine.Step(0.02);
  J().clear();
  engine.scenes().LoadScene("B");
  // LoadScene only asks for the change; until the frame ends, the old scene is still the active
  // one.
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
  engine.Step(0.02);
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  // The old scene gets its whole frame, then each of its objects is disabled and destroyed in
  // turn, and only then is the new one created. "b1:Start" is absent because the switch comes
  // after this frame's starts.
  EXPECT_THAT(J(), ElementsAre("a1:Update", "a2:Update", "a1:LateUpdate", "a2:LateUpdate", "a1:Disable", "a1:Destroy",
                               "a2:Disable", "a2:Destroy", "b1:Create", "b1:Enable"));
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(engine.FindObject("music"), &kept);
}

TEST_F(Scenes, AsyncLoadAdvancesOverFramesAndCanBeHeld) {
  engine.scenes().LoadSceneNow(0);
  auto op = engine.scenes().LoadSceneAsync(1);
  // With activation held back, loading goes on as far as 0.9 and waits there.
  op->allowSceneActivation = false;
  EXPECT_FALSE(op->isDone());
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    engine.Step(0.02);
    progress.push_back(op->progress());
  }
  EXPECT_THAT(progress, ElementsAre(0.3f, 0.9f, 0.9f, 0.9f));
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
  op->allowSceneActivation = true;
  // One frame after the release is enough to switch scenes and finish the operation.
  engine.Step(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(engine.FindObject("a1"), nullptr);
}

TEST_F(Scenes, AdditiveLoadAndUnload) {
  engine.scenes().LoadSceneNow(0);
  engine.scenes().LoadScene(1, LoadMode::Additive);
  engine.Step(0.02);
  // Adding a scene does not make it the active one.
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
  EXPECT_NE(engine.FindObject("a1"), nullptr);
  EXPECT_NE(engine.FindObject("b1"), nullptr);
  auto op = engine.scenes().UnloadSceneAsync("B");
  engine.Step(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.FindObject("b1"), nullptr);
  EXPECT_NE(engine.FindObject("a1"), nullptr);
  // Once unloaded, a scene can no longer be looked up, though it is still in the build list.
  EXPECT_EQ(engine.scenes().GetSceneByName("B"), nullptr);
}

// A scene's own statics (its look) last while it is loaded: a scene added keeps them, a
// scene loaded in its place, at once or over frames, starts from the defaults.
TEST_F(Scenes, ASceneLoadedInPlaceStartsFromTheDefaultsOfTheScenesStatics) {
  // No object here carries a SceneTint, so its type is named explicitly for its reset to be known
  // to the loads.
  enginetest::RegisterTestTypes();
  engine.scenes().LoadSceneNow(3);
  EXPECT_EQ(enginetest::SceneTint::tint, 5);
  engine.scenes().LoadSceneNow(1, LoadMode::Additive);
  EXPECT_EQ(enginetest::SceneTint::tint, 5);
  // Scene A sets no tint, so a 0 can come only from the reset.
  engine.scenes().LoadSceneNow(0);
  EXPECT_EQ(enginetest::SceneTint::tint, 0);
  engine.scenes().LoadSceneNow(3);
  engine.scenes().LoadSceneAsync("B");
  // Three frames let the load run through its progress steps and take over.
  engine.Step(0.02);
  engine.Step(0.02);
  engine.Step(0.02);
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(enginetest::SceneTint::tint, 0);
}

TEST_F(Scenes, AFailedLoadInPlaceKeepsTheLookOfTheSceneStillRunning) {
  enginetest::RegisterTestTypes();
  engine.scenes().LoadSceneNow(3);
  LogCapture log;
  // An immediate load passes the loader's error on to its caller. The tint must not stay at its
  // default of 0 after such an attempt.
  EXPECT_THROW(engine.scenes().LoadSceneNow(2), SceneLoadError);
  EXPECT_EQ(enginetest::SceneTint::tint, 5);
  // The same failure in a requested load happens within the step, which does not throw; the scene
  // and its tint stay.
  engine.scenes().LoadScene("Broken");
  engine.Step(0.02);
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 3);
  EXPECT_EQ(enginetest::SceneTint::tint, 5);
}

TEST_F(Scenes, FailedLoadLeavesTheCurrentSceneAlone) {
  engine.scenes().LoadSceneNow(0);
  LogCapture log;
  engine.scenes().LoadScene("Broken");
  engine.Step(0.02);
  // The second half is the loader's own message, made of the path "broken" and ": broken".
  EXPECT_TRUE(log.Contains("Scene load failed: broken: broken"));
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
  EXPECT_NE(engine.FindObject("a1"), nullptr);
  // "x" was built before the failure and must not be left behind.
  EXPECT_EQ(engine.FindObject("x"), nullptr);
  EXPECT_THROW(engine.scenes().LoadSceneNow(2), SceneLoadError);
  EXPECT_NE(engine.FindObject("a2"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
  LogCapture log;
  engine.scenes().LoadScene("Nowhere");
  // The build list ends at index 3.
  engine.scenes().LoadScene(7);
  engine.Step(0.02);
  EXPECT_TRUE(log.Contains("Scene \"Nowhere\" is not in the build list"));
  EXPECT_TRUE(log.Contains("Scene 7 is not in the build list"));
}

TEST_F(Scenes, FindByTypeInLoadOrder) {
  engine.scenes().LoadSceneNow(0);
  engine.scenes().LoadSceneNow(1, LoadMode::Additive);
  std::vector<std::string> labels;
  for (Recorder* r : engine.FindObjectsOfType<Recorder>()) labels.push_back(r->label);
  EXPECT_THAT(labels, ElementsAre("a1", "a2", "b1"));
  EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "a1");
  // An inactive object is passed over by the plain search and found again when the argument is
  // true.
  engine.FindObject("a1")->SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "a2");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true)->label, "a1");
}

// The search by type keeps the order of a walk over every object, however the
// components came: added later to an older object, copied, of a type below the one
// asked for; what was destroyed is gone once the frame ends.
TEST(FindByType, KeepsObjectOrderThroughAddsClonesAndDestroys) {
  Engine engine;
  auto label = [](Component* c) {
    if (auto* r = dynamic_cast<Recorder*>(c)) return r->label;
    // Only Recorder and Quiet are used in this test, which is what makes the unchecked cast valid.
    // Another behaviour type would need its own branch.
    return "q" + std::to_string(static_cast<enginetest::Quiet*>(c)->value);
  };
  auto found = [&] {
    std::vector<std::string> out;
    for (Behaviour* b : engine.FindObjectsOfType<Behaviour>(true)) out.push_back(label(b));
    return out;
  };
  SceneObject& first = engine.CreateObject("first");
  SceneObject& second = engine.CreateObject("second");
  // The later object gets its component first. The search must still list the older object's
  // components ahead of it, and those in the order they were added.
  second.AddComponent<Recorder>()->label = "r2";
  first.AddComponent<enginetest::Quiet>()->value = 1;
  first.AddComponent<Recorder>()->label = "r1";
  EXPECT_THAT(found(), ElementsAre("q1", "r1", "r2"));
  // The clone comes after both objects in the order. Its Quiet copies the value 1, which is why
  // "q1" appears twice below.
  SceneObject& copy = engine.Clone(first);
  copy.GetComponent<Recorder>()->label = "c1";
  second.SetActive(false);
  EXPECT_THAT(found(), ElementsAre("q1", "r1", "r2", "q1", "c1"));
  // Without the flag for inactive objects only r1 and c1 count; r2 sits on the object just
  // switched off.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
  // Destroys the component alone: its object and the Quiet beside it stay.
  engine.Destroy(*first.GetComponent<Recorder>());
  engine.Destroy(copy);
  EXPECT_THAT(found(), ElementsAre("q1", "r1", "r2", "q1", "c1"));  // until the frame ends
  engine.Step(0.02);
  EXPECT_THAT(found(), ElementsAre("q1", "r2"));
  // The one Recorder left is r2, on an inactive object.
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true)->label, "r2");
}

// A wired call whose plain argument cannot fit its operation fails when the scene loads,
// not later when the button is pressed.
TEST(SceneEventValidate, RejectsPlainArgumentsOfTheWrongKind) {
  Engine engine;
  SceneObject& o = engine.CreateObject("o");
  o.AddComponent<Recorder>();
  EXPECT_NO_THROW(SceneEvent::Validate({&o, "Recorder.PokeWith", 5}));
  // Caught by hand because the wording of the error is checked, not just its type.
  try {
    SceneEvent::Validate({&o, "Recorder.PokeWith", "five"});
    FAIL() << "accepted";
  } catch (const FieldError& e) {
    EXPECT_STREQ(e.what(), "operation \"Recorder.PokeWith\" takes an integer, found the text \"five\"");
  }
  // A number with a fraction is refused rather than cut down to 2.
  EXPECT_THROW(SceneEvent::Validate({&o, "Recorder.PokeWith", 2.5}), FieldError);
}

TEST(SceneEventInvoke, TheFormOfAnOperationThatFitsTheArgumentIsCalled) {
  Engine engine;
  SceneObject& o = engine.CreateObject("o");
  auto* r = o.AddComponent<Recorder>();
  r->label = "r";
  Recorder::Journal().clear();
  SceneEvent e;
  // Recorder registers "Poke" twice, once without an argument and once with an integer. The empty
  // argument picks the form that writes to the journal, the 7 picks the one that stores lastArg.
  e.Add({&o, "Recorder.Poke", {}});
  e.Add({&o, "Recorder.Poke", 7});
  for (auto& call : e.calls) EXPECT_NO_THROW(SceneEvent::Validate(call));
  e.Invoke();
  EXPECT_EQ(r->lastArg, 7);
  // A single line shows that the call with 7 did not also reach the form without an argument.
  EXPECT_EQ(Recorder::Journal(), std::vector<std::string>{"r:Poke"});
}

TEST(SceneEventInvoke, ACallWithoutSuchAnOperationSetsTheFieldOfThatName) {
  Engine engine;
  SceneObject& o = engine.CreateObject("o");
  auto* r = o.AddComponent<Recorder>();
  SceneEvent e;
  // Recorder has no operation called "label", only a text field, so the argument is assigned to
  // it.
  e.Add({&o, "Recorder.label", "set by a signal"});
  EXPECT_NO_THROW(SceneEvent::Validate(e.calls[0]));
  e.Invoke();
  EXPECT_EQ(r->label, "set by a signal");
  // The field's kind decides what is accepted: neither a number nor null passes for text.
  EXPECT_THROW(SceneEvent::Validate({&o, "Recorder.label", 3}), FieldError);
  EXPECT_THROW(SceneEvent::Validate({&o, "Recorder.label", nullptr}), FieldError);
}

}  // namespace
