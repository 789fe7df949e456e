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
  EXPECT_FALSE(r.hasStarted());
  engine.Step(0.02);
  EXPECT_TRUE(r.hasStarted());
}

TEST_F(Lifecycle, DeactivateStopsUpdatesAndReactivateDoesNotStartAgain) {
  Recorder& r = Make("a");
  engine.Step(0.02);
  J().clear();
  r.gameObject().SetActive(false);
  engine.Step(0.02);
  r.gameObject().SetActive(true);
  engine.Step(0.02);
  EXPECT_THAT(J(), ElementsAre("a:Disable", "a:Enable", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, InactiveParentHoldsBackCreationUntilActivated) {
  Recorder& parent = Make("p");
  parent.gameObject().SetActive(false);
  J().clear();
  Make("c", &parent.gameObject());
  EXPECT_TRUE(J().empty());
  parent.gameObject().SetActive(true);
  EXPECT_THAT(J(), ElementsAre("p:Enable", "c:Create", "c:Enable"));
}

TEST_F(Lifecycle, DestroyRunsAtFrameEndAndHandlesReadEmpty) {
  Recorder& r = Make("a");
  Make("child", &r.gameObject());
  Ref<SceneObject> handle = &r.gameObject();
  Ref<Recorder> comp = &r;
  engine.Step(0.02);
  J().clear();
  engine.Destroy(r.gameObject());
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine.Step(0.02);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
  EXPECT_THAT(J(), ElementsAre("a:Update", "child:Update", "a:LateUpdate", "child:LateUpdate", "a:Disable",
                               "child:Disable", "a:Destroy", "child:Destroy"));
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
  Recorder& r = Make("a");
  Ref<SceneObject> handle = &r.gameObject();
  engine.Destroy(r.gameObject(), 1.0);
  engine.RunFrames(49, 0.02);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(0);
  engine.RunFrames(100, 0.02);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(1);
  engine.Step(0.02);
  EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, QuietBehavioursAreNotOnUpdateLists) {
  EXPECT_FALSE(enginetest::Quiet::StaticType().hasUpdate);
  EXPECT_TRUE(Recorder::StaticType().hasUpdate);
}

TEST_F(Lifecycle, CloneCopiesFieldsAndRemapsInnerReferences) {
  Recorder& root = Make("root");
  Recorder& child = Make("child", &root.gameObject());
  SceneObject& outside = engine.CreateObject("outside");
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
  EXPECT_THAT(J(), ElementsAre("child:Poke"));
}

TEST_F(Lifecycle, ClonePlacedAtAPoseIsThereBeforeItsHooksRun) {
  Recorder& original = Make("t");
  SceneObject& copy = engine.Clone(original.gameObject(), {5, 0, 2}, Quat::Identity());
  EXPECT_EQ(copy.GetComponent<Recorder>()->createdAt, (Vec3{5, 0, 2}));
}

}  // namespace
