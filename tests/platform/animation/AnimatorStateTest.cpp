/*
 * Tests how an animator moves between states and how its controller is read from JSON. The first
 * half builds controllers in code, changes parameters, steps the engine and looks at the current
 * state; transitions are weighed during a step, while Play jumps at once. The second half reads
 * controllers through the reflected field, as plain JSON values, and checks the events they run,
 * the messages for broken ones, and cloning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimationProbe.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

using namespace engine;
using animtest::AnimatedObject;
using animtest::AnimationProbe;
using animtest::Clip;
using ::testing::ElementsAre;

namespace {

// The defaults suit triggers and bools, where the condition is simply that the parameter is set;
// the threshold matters to the numeric modes.
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                       float threshold = 0) {
  return {std::move(parameter), mode, threshold};
}

// The level briefing's fade and the timer's blink: a trigger from any state, a bool
// in and out, and a fade that returns to Idle when its clip has played.
AnimatorController LabelController() {
  AnimatorController c;
  c.parameters = {{"FadeIn", AnimatorParameterType::Trigger, 0}, {"Start", AnimatorParameterType::Bool, 0}};
  c.clips = {Clip("Idle", 1, true, {}), Clip("Fade", 0.5, false, {}), Clip("Blink", 0.4, true, {})};
  c.states = {{"Idle", "Idle", 1}, {"Fade", "Fade", 1}, {"Blink", "Blink", 1}};
  // An empty source name lets the transition start from any state. Fade to Idle has no condition,
  // so the flag that makes it wait for the clip's end is what keeps Fade from being left at once.
  c.transitions = {{"", "Fade", {When("FadeIn")}, false, 1},
                   {"Fade", "Idle", {}, true, 1},
                   {"Idle", "Blink", {When("Start")}, false, 1},
                   {"Blink", "Idle", {When("Start", AnimatorConditionMode::IfNot)}, false, 1}};
  return c;
}

TEST(AnimatorStates, TriggerIsConsumedByTheTransitionThatUsesIt) {
  AnimatedObject a(LabelController());
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Idle"));
  a.animator.SetTrigger("FadeIn");
  EXPECT_TRUE(a.animator.GetBool("FadeIn"));
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Fade"));
  // Taking the transition clears the trigger. If it stayed set, the transition from any state
  // would pull the animator back into Fade after it had returned to Idle.
  EXPECT_FALSE(a.animator.GetBool("FadeIn"));
  a.engine.RunFrames(5, 0.1);  // played to its end, then back
  EXPECT_TRUE(a.animator.IsInState("Idle"));

  // Set and reset fall between two steps, so no step ever sees the trigger.
  a.animator.SetTrigger("FadeIn");
  a.animator.ResetTrigger("FadeIn");
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Idle"));
}

TEST(AnimatorStates, BoolHoldsUntilClearedAndStatesFollowIt) {
  AnimatedObject a(LabelController());
  a.animator.SetBool("Start", true);
  a.engine.RunFrames(3, 0.1);
  EXPECT_TRUE(a.animator.IsInState("Blink"));
  // Unlike a trigger, the bool is still set after the transition that tested it, and it is the
  // IfNot transition that leads back.
  EXPECT_TRUE(a.animator.GetBool("Start"));
  a.animator.SetBool("Start", false);
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Idle"));
}

TEST(AnimatorStates, NumericConditionsAndPlayJumpToAState) {
  AnimatorController c;
  // Ammo starts at 3 so that the transition from any state, which asks for 0, stays shut until the
  // test opens it.
  c.parameters = {{"Speed", AnimatorParameterType::Float, 0}, {"Ammo", AnimatorParameterType::Int, 3}};
  c.clips = {Clip("Loop", 1, true, {})};
  c.states = {{"Idle", "Loop", 1}, {"Run", "Loop", 1}, {"Empty", "", 1}};
  c.transitions = {{"Idle", "Run", {When("Speed", AnimatorConditionMode::Greater, 0.5f)}, false, 1},
                   {"", "Empty", {When("Ammo", AnimatorConditionMode::Equals, 0)}, false, 1}};
  c.defaultState = "Idle";
  AnimatedObject a(c);
  // Greater is strict: a speed equal to the threshold of 0.5 leaves the animator in Idle, and 0.6
  // moves it to Run.
  a.animator.SetFloat("Speed", 0.5f);
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Idle"));
  a.animator.SetFloat("Speed", 0.6f);
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Run"));
  EXPECT_EQ(a.animator.GetInteger("Ammo"), 3);
  a.animator.SetInteger("Ammo", 0);
  a.engine.Step(0.1);
  EXPECT_TRUE(a.animator.IsInState("Empty"));
  a.animator.Play("Idle");
  // No step runs between Play and these checks, so the jump and the reset of the state's time
  // happen inside the call.
  EXPECT_EQ(a.animator.currentStateName(), "Idle");
  EXPECT_DOUBLE_EQ(a.animator.stateTime(), 0);
}

TEST(AnimatorStates, UnknownOrMistypedParametersWarnAndChangeNothing) {
  AnimatedObject a(LabelController());
  LogCapture log;
  a.animator.SetBool("Strat", true);
  // The parameter exists but is a Bool. The call is refused by type, and the GetBool check below
  // shows that it did not set the value either.
  a.animator.SetTrigger("Start");
  a.animator.Play("Nowhere");
  EXPECT_FALSE(a.animator.GetBool("Start"));
  EXPECT_TRUE(log.Contains("Animator on Panel: no parameter \"Strat\""));
  EXPECT_TRUE(log.Contains("Animator on Panel: parameter \"Start\" is a Bool, not for SetTrigger"));
  EXPECT_TRUE(log.Contains("Animator on Panel: no state \"Nowhere\""));
}

TEST(AnimatorStates, IKGoalWeightsAreClamped) {
  AnimatedObject a(LabelController());
  a.animator.SetIKPositionWeight(IKGoal::LeftHand, 3);
  a.animator.SetIKRotationWeight(IKGoal::LeftHand, -1);
  a.animator.SetIKPosition(IKGoal::LeftHand, {1, 2, 3});
  EXPECT_FLOAT_EQ(a.animator.GetIKPositionWeight(IKGoal::LeftHand), 1);
  EXPECT_FLOAT_EQ(a.animator.GetIKRotationWeight(IKGoal::LeftHand), 0);
  EXPECT_EQ(a.animator.GetIKPosition(IKGoal::LeftHand), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(a.animator.GetIKPositionWeight(IKGoal::RightHand), 0);
}

// Reading a field requires a resolver for references to scene objects. The controllers here
// contain none, so this one finds nothing.
class NoObjects : public ReferenceResolver {
 public:
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

void ReadController(Animator& animator, const nlohmann::json& value) {
  NoObjects refs;
  // Goes through the type's field table instead of SetController, so the checks made on reading
  // apply and a bad value throws FieldError. The field must be registered, since the lookup result
  // is used unchecked.
  Animator::StaticType().FindField("controller")->read(&animator, value, refs);
}

TEST(AnimatorFromFile, ControllerIsReadInlineAndRunsItsEvents) {
  // Starts with an empty controller, which the read below replaces.
  AnimatedObject a({});
  ReadController(a.animator, nlohmann::json::parse(R"({
    "parameters": [{"name": "Open", "type": "Bool"}],
    "clips": [{"name": "Show", "length": 0.2, "events": [{"time": 0.2, "operation": "Note", "argument": "shown"}]}],
    "states": [{"name": "Hidden"}, {"name": "Shown", "clip": "Show"}],
    "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Open"}]}]
  })"));
  a.animator.SetBool("Open", true);
  a.engine.RunFrames(4, 0.1);
  // No default state is given, so the animator begins in Hidden, the first one. The frame that
  // takes the transition already counts towards Shown, so the 0.2 s clip ends on the second frame.
  EXPECT_THAT(AnimationProbe::Journal(), ElementsAre("shown@0.20"));
  nlohmann::json written = Animator::StaticType().FindField("controller")->write(&a.animator);
  EXPECT_EQ(written["clips"][0]["events"][0]["argument"], "shown");
}

TEST(AnimatorFromFile, BrokenControllersAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message names the place by index, and by name where there is one, before the reason. A
  // misspelled key is an error too, not something to pass over.
  const Case cases[] = {
      {R"({"states": [{"name": "A", "clip": "Missing"}]})", "states[0] \"A\": no clip named \"Missing\""},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}]}]})",
       "transitions[0]: conditions[0]: no parameter named \"Go\""},
      {R"({"parameters": [{"name": "N", "type": "Int"}], "states": [{"name": "A"}],
           "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "If"}]}]})",
       "transitions[0]: conditions[0]: parameter \"N\" cannot be tested that way"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "operation": "Note"}]}]})",
       "clips[0] \"C\": events[0]: time 2.000000 is outside the clip (0 to 1.000000)"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: \"A\" is named twice"},
      {R"({"states": [{"nmae": "A"}]})", "states: item 0: unknown field \"nmae\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AnimatedObject a({});
    try {
      ReadController(a.animator, nlohmann::json::parse(c.json));
      // ADD_FAILURE records the failure and lets the loop go on to the remaining cases, where FAIL
      // would leave the test.
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(AnimatorFromFile, CloneCopiesTheControllerButStartsAfresh) {
  AnimatedObject a(LabelController());
  a.animator.SetBool("Start", true);
  SceneObject& copy = a.engine.Clone(a.object);
  Animator* other = copy.GetComponent<Animator>();
  EXPECT_EQ(other->controller().states.size(), 3u);
  // The clone has the parameter's declared start value of 0, not the true that was set on the
  // original.
  EXPECT_FALSE(other->GetBool("Start"));
}

}  // namespace
