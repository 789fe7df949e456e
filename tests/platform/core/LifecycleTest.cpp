/*
 * Checks which hooks a component receives, and in what order, as objects are created, switched off
 * and on, cloned and destroyed. Recorder components append "label:Hook" lines to one static
 * journal, and the tests compare that journal with an exact sequence after stepping frames. The
 * journal outlives a single test, so the fixture clears it first, and tests clear it again once
 * earlier hooks no longer matter. References, searches by type and type flags are checked with the
 * same components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
  // AddComponent runs Create and Enable at once on an active object, before the label is set, so
  // those two lines read ":Create" and ":Enable". Under an inactive parent the hooks wait, and by
  // the time they run the label is there.
  Recorder& Make(const char* label, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(label, parent);
    auto* r = o.AddComponent<Recorder>();
    r->label = label;
    return *r;
  }
  std::vector<std::string>& J() { return Recorder::Journal(); }
  Engine engine;
};

TEST_F(Lifecycle, RuntimeObjectGetsCreateEnableThenStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_THAT(J(), ElementsAre(":Create", ":Enable"));  // label set after the hooks ran
  J().clear();
  engine.Step(0.02);
  EXPECT_THAT(J(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, HasStartedTellsSubsystemsWhenOnStartHasRun) {
  Recorder& r = Make("a");
  r.gameObject().SetActive(false);
  engine.Step(0.02);
  EXPECT_FALSE(r.hasStarted());  // inactive objects wait with their start
  r.gameObject().SetActive(true);
  // Activation alone does not start it; the start belongs to the next frame.
  EXPECT_FALSE(r.hasStarted());
  engine.Step(0.02);
  EXPECT_TRUE(r.hasStarted());

  // Switched off by its own flag before its first frame, and on again frames later.
  Recorder& late = Make("late");
  late.SetEnabled(false);
  engine.Step(0.02);
  engine.Step(0.02);
  EXPECT_FALSE(late.hasStarted());
  J().clear();
  late.SetEnabled(true);
  engine.Step(0.02);
  EXPECT_TRUE(late.hasStarted());
  // Enable is noted inside SetEnabled, the rest during the step. Each phase goes through both
  // objects before the next phase begins, and the late starter still has its first update in the
  // same frame as its start.
  EXPECT_THAT(J(), ElementsAre("late:Enable", "late:Start", "a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"));
}

TEST_F(Lifecycle, DeactivateStopsUpdatesAndReactivateDoesNotStartAgain) {
  Recorder& r = Make("a");
  engine.Step(0.02);
  J().clear();
  r.gameObject().SetActive(false);
  engine.Step(0.02);
  r.gameObject().SetActive(true);
  engine.Step(0.02);
  // The frame stepped while inactive leaves no line, and no second "a:Start" follows the new
  // Enable.
  EXPECT_THAT(J(), ElementsAre("a:Disable", "a:Enable", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, InactiveParentHoldsBackCreationUntilActivated) {
  Recorder& parent = Make("p");
  parent.gameObject().SetActive(false);
  J().clear();
  Make("c", &parent.gameObject());
  EXPECT_TRUE(J().empty());
  parent.gameObject().SetActive(true);
  // The parent was created while active and now gets only its Enable. The child gets the Create it
  // was waiting for as well, after its parent.
  EXPECT_THAT(J(), ElementsAre("p:Enable", "c:Create", "c:Enable"));
}

TEST_F(Lifecycle, DestroyRunsAtFrameEndAndHandlesReadEmpty) {
  Recorder& r = Make("a");
  Make("child", &r.gameObject());
  // These handles turn empty when their targets die. The plain reference r does not, so it must
  // not be used after the step that destroys the object.
  Ref<SceneObject> handle = &r.gameObject();
  Ref<Recorder> comp = &r;
  engine.Step(0.02);
  J().clear();
  engine.Destroy(r.gameObject());
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine.Step(0.02);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
  // The doomed objects get one more full frame. Then the whole tree is disabled, parent first,
  // before the first Destroy hook runs.
  EXPECT_THAT(J(), ElementsAre("a:Update", "child:Update", "a:LateUpdate", "child:LateUpdate", "a:Disable",
                               "child:Disable", "a:Destroy", "child:Destroy"));
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
  Recorder& r = Make("a");
  Ref<SceneObject> handle = &r.gameObject();
  engine.Destroy(r.gameObject(), 1.0);
  // 49 frames of 0.02 s make 0.98 s, one frame short of the delay.
  engine.RunFrames(49, 0.02);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(0);
  // Two seconds of unscaled time pass here without bringing the death nearer.
  engine.RunFrames(100, 0.02);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(1);
  engine.Step(0.02);
  EXPECT_FALSE(handle);
}

// Deaths leave gaps in the engine's lists that are closed up later: the order of updates
// and of searches by type must not show when that happens.
TEST_F(Lifecycle, OrderOfUpdatesAndSearchesSurvivesDeathsAndReactivation) {
  std::vector<Recorder*> made;
  // The temporary text lives until Make returns, and the label keeps its own copy.
  for (int i = 0; i < 12; ++i) made.push_back(&Make(std::to_string(i).c_str()));
  engine.Step(0.02);
  std::vector<std::string> expected;
  auto updatesOf = [&] {
    std::vector<std::string> out;
    for (const std::string& line : J()) {
      // The colon matters: "4:LateUpdate" ends in "Update" too, but not in ":Update".
      if (line.ends_with(":Update")) out.push_back(line.substr(0, line.find(':')));
    }
    return out;
  };
  auto searched = [&] {
    std::vector<std::string> out;
    for (Recorder* r : engine.FindObjectsOfType<Recorder>()) out.push_back(r->label);
    return out;
  };
  // One at a time at first (gaps left open), then enough to close them up.
  for (int dead : {3, 7, 0, 1, 2, 5, 9}) {
    // Each entry is used while its object still lives; afterwards the pointer in the vector
    // dangles and must not be touched.
    engine.Destroy(made[static_cast<size_t>(dead)]->gameObject());
    engine.Step(0.02);
  }
  // Object 4 leaves the updates and comes back, yet is expected ahead of 6: creation order
  // decides, not the time of the last activation. "12", made last, comes last.
  made[4]->gameObject().SetActive(false);
  engine.Step(0.02);
  made[4]->gameObject().SetActive(true);
  Make("12");
  engine.Step(0.02);
  J().clear();
  engine.Step(0.02);
  expected = {"4", "6", "8", "10", "11", "12"};
  EXPECT_EQ(updatesOf(), expected);
  EXPECT_EQ(searched(), expected);
}

// An object destroyed at once from inside an update must not move the list being walked.
TEST_F(Lifecycle, DestroyImmediateInsideAnUpdateRunsEveryOtherUpdateOnce) {
  std::vector<Recorder*> made;
  for (int i = 0; i < 8; ++i) made.push_back(&Make(std::to_string(i).c_str()));
  engine.Step(0.02);
  bool done = false;
  made[5]->duringUpdate = [&] {
    // The hook runs again in the second frame below, when the pointers it would use are dead.
    if (done) return;
    done = true;
    // When 5 updates, 0 to 4 have had their turn and 6 has not. So 6 leaves no line, while 7 must
    // still be reached, and once only.
    for (int i : {0, 1, 2, 3, 4, 6}) engine.DestroyImmediate(made[static_cast<size_t>(i)]->gameObject());
  };
  J().clear();
  engine.Step(0.02);
  std::vector<std::string> updates;
  for (const std::string& line : J()) {
    if (line.ends_with(":Update")) updates.push_back(line);
  }
  EXPECT_THAT(updates, ElementsAre("0:Update", "1:Update", "2:Update", "3:Update", "4:Update", "5:Update",
                                   "7:Update"));
  J().clear();
  engine.Step(0.02);
  EXPECT_THAT(J(), ElementsAre("5:Update", "7:Update", "5:LateUpdate", "7:LateUpdate"));
}

TEST_F(Lifecycle, QuietBehavioursAreNotOnUpdateLists) {
  // The flag belongs to the type, not to an instance: Recorder overrides the update hooks, Quiet
  // overrides none.
  EXPECT_FALSE(enginetest::Quiet::StaticType().hasUpdate);
  EXPECT_TRUE(Recorder::StaticType().hasUpdate);
}

TEST_F(Lifecycle, CloneCopiesFieldsAndRemapsInnerReferences) {
  Recorder& root = Make("root");
  Recorder& child = Make("child", &root.gameObject());
  SceneObject& outside = engine.CreateObject("outside");
  // One single and one listed reference point inside the cloned tree, and one of each outside. In
  // the copy the inner ones must lead to the copied child, the outer ones to the same object as
  // before.
  root.peer = &child;
  root.other = &outside;
  root.targets = {&child.gameObject(), &outside};
  root.onPoke.Add({&child.gameObject(), "Recorder.Poke", {}});
  SceneObject& copy = engine.Clone(root.gameObject());
  auto* copyRoot = copy.GetComponent<Recorder>();
  auto* copyChild = copy.GetChild(0)->GetComponent<Recorder>();
  ASSERT_NE(copyChild, nullptr);
  EXPECT_EQ(copyRoot->label, "root");
  EXPECT_EQ(copyRoot->peer.Get(), copyChild);
  EXPECT_EQ(copyRoot->other.Get(), &outside);
  EXPECT_EQ(copyRoot->targets[0].Get(), &copy.GetChild(0)->transform().gameObject());
  EXPECT_EQ(copyRoot->targets[1].Get(), &outside);
  EXPECT_EQ(copyRoot->onPoke.calls[0].target.Get(), copy.GetChild(0));
  J().clear();
  copyRoot->onPoke.Invoke();
  // The copied child took over the label "child". That the copy was called, not the original,
  // follows from the target compared above.
  EXPECT_THAT(J(), ElementsAre("child:Poke"));
}

TEST_F(Lifecycle, ClonePlacedAtAPoseIsThereBeforeItsHooksRun) {
  Recorder& original = Make("t");
  SceneObject& copy = engine.Clone(original.gameObject(), {5, 0, 2}, Quat::Identity());
  // createdAt is written in OnCreate alone and is not a registered field, so this value shows
  // where the copy stood when that hook ran.
  EXPECT_EQ(copy.GetComponent<Recorder>()->createdAt, (Vec3{5, 0, 2}));
}

}  // namespace
