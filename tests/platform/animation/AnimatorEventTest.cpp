/*
 * Runs small animator controllers frame by frame and checks when their clip events and the
 * engine's hooks reach a probe on the same object. The probe writes each call with its time into a
 * shared journal, and the expected lists pin both order and frame. An event is stamped with the
 * end of the frame that passes it, so one placed at 0 first shows at 0.10.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;
using animtest::AnimatedObject;
using animtest::AnimationProbe;
using animtest::Clip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string>& J() { return AnimationProbe::Journal(); }

AnimatorController OneState(AnimationClip clip) {
  AnimatorController c;
  c.states = {{"Main", clip.name, 1}};
  c.clips = {std::move(clip)};
  return c;
}

TEST(AnimationEvents, FireOnceEachAsTheClipTimePassesThem) {
  // The events are listed out of time order but fire in time order. The 20 frames run to twice the
  // clip's length, and nothing repeats.
  AnimatedObject a(OneState(Clip(
      "Panel", 1.0, false, {{0.5, "Note", {"half"}}, {0, "AnimationProbe.Note", {"start"}}, {1.0, "Note", {"end"}}})));
  a.engine.RunFrames(20, 0.1);
  EXPECT_THAT(J(), ElementsAre("start@0.10", "half@0.50", "end@1.00"));
}

TEST(AnimationEvents, LoopingClipFiresAgainOnEveryPassEvenWithinOneLongFrame) {
  AnimatedObject a(OneState(Clip("Spin", 0.5, true, {{0.25, "Note", {"mid"}}, {0, "Note", {"top"}}})));
  a.engine.RunFrames(11, 0.1);
  EXPECT_THAT(J(), ElementsAre("top@0.10", "mid@0.30", "top@0.50", "mid@0.80", "top@1.00"));
  J().clear();
  a.engine.Step(1.0);  // state time 1.1 to 2.1
  // The step passes 1.25, 1.5, 1.75 and 2.0, which are mid, top, mid, top. All four carry the time
  // of the one frame that delivered them.
  EXPECT_THAT(J(), ElementsAre("mid@2.10", "top@2.10", "mid@2.10", "top@2.10"));
}

TEST(AnimationEvents, SpeedScalesClipTime) {
  AnimatedObject a(OneState(Clip("Panel", 1.0, false, {{0.5, "Note", {"half"}}})));
  a.animator.speed = 2;
  a.engine.RunFrames(3, 0.1);
  // At speed 2 the clip is at 0.4 after two frames and 0.6 after three, so the event at 0.5 falls
  // in the third.
  EXPECT_THAT(J(), ElementsAre("half@0.30"));
}

TEST(AnimationEvents, NormalModeHoldsAtTimeScaleZeroAndUnscaledModePlaysOn) {
  AnimatedObject a(OneState(Clip("Revive", 0.3, false, {{0.3, "Note", {"done"}}})));
  Time::SetTimeScale(0);
  a.engine.RunFrames(5, 0.1);
  EXPECT_THAT(J(), IsEmpty());
  a.animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  a.engine.RunFrames(5, 0.1);
  // The paused half second did not move the clip. It needs 0.3 s more after the switch, which
  // gives 0.80 on the unscaled clock.
  EXPECT_THAT(J(), ElementsAre("done@0.80"));
}

TEST(AnimationEvents, SwitchingStateInAnEventDropsTheOldStatesRemainingEvents) {
  AnimatorController c;
  // Both events are due in the same frame and fire in listed order, so Switch leaves state A
  // before its second note is reached. B's event at 0 waits for the next frame.
  c.clips = {Clip("A", 1, false, {{0.2, "Switch", {"B"}}, {0.2, "Note", {"late A"}}}),
             Clip("B", 1, false, {{0, "Note", {"B begins"}}})};
  c.states = {{"A", "A", 1}, {"B", "B", 1}};
  AnimatedObject a(c);
  a.engine.RunFrames(4, 0.1);
  EXPECT_THAT(J(), ElementsAre("Switch B@0.20", "B begins@0.30"));
  EXPECT_TRUE(a.animator.IsInState("B"));
}

TEST(AnimationEvents, EnablingTheAnimatorPlaysTheDefaultStateFromItsStart) {
  AnimatedObject a(OneState(Clip("Door", 1.0, false, {{0, "Note", {"open"}}})));
  a.animator.SetEnabled(false);
  J().clear();
  a.engine.RunFrames(3, 0.1);
  EXPECT_THAT(J(), IsEmpty());
  a.animator.SetEnabled(true);
  a.engine.Step(0.1);
  EXPECT_THAT(J(), ElementsAre("open@0.40"));
}

TEST(AnimationEvents, MissingReceiverIsLoggedAndTheRestStillFire) {
  AnimatedObject a(OneState(Clip("Panel", 1, false, {{0, "NoSuchOperation", {}}, {0, "Note", {"after"}}})));
  LogCapture log;
  a.engine.Step(0.1);
  EXPECT_TRUE(log.Contains("No operation NoSuchOperation on Panel"));
  EXPECT_THAT(J(), ElementsAre("after@0.10"));
}

TEST(IKPass, DeliveredAfterTheAnimatorsAndBeforeLateUpdatesOnlyWhenAskedFor) {
  AnimatedObject a(OneState(Clip("Aim", 1, true, {{0, "Note", {"event"}}})));
  a.probe.noteHooks = true;
  a.animator.ikPass = true;
  a.engine.Step(0.1);
  // This is the full order within a frame: start, clip events, IK pass, late update. The event at
  // 0 is behind the clip by the second step, so only the late update remains there.
  EXPECT_THAT(J(), ElementsAre("Start@0.10", "event@0.10", "IK0@0.10", "LateUpdate@0.10"));
  J().clear();
  a.animator.ikPass = false;
  a.engine.Step(0.1);
  EXPECT_THAT(J(), ElementsAre("LateUpdate@0.20"));
}

// Adds a noting probe to its object during its first update.
class ProbeAdder : public Behaviour {
  ENGINE_COMPONENT(ProbeAdder)
 public:
  void OnUpdate() override {
    // Without this check another probe would be added on each frame and the journal would hold
    // repeated entries.
    if (added) return;
    added = true;
    gameObject().AddComponent<AnimationProbe>()->noteHooks = true;
  }
  bool added = false;
};

ENGINE_DEFINE_COMPONENT(ProbeAdder, Behaviour)
void ProbeAdder::Reflect(TypeBuilder<ProbeAdder>&) {}

TEST(IKPass, BehaviourAddedDuringTheFrameWaitsForItsStart) {
  AnimatedObject a(OneState(Clip("Aim", 1, true, {})));
  a.animator.ikPass = true;
  a.object.AddComponent<ProbeAdder>();
  a.engine.Step(0.1);
  // The probe joined during this frame's update, so it gets neither the IK pass nor the late
  // update until its start has run in the next frame.
  EXPECT_THAT(J(), IsEmpty());
  a.engine.Step(0.1);
  EXPECT_THAT(J(), ElementsAre("Start@0.20", "IK0@0.20", "LateUpdate@0.20"));
}

}  // namespace
