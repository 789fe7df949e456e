/*
 * Drives an Input by hand, as a device layer would, and checks what game code reads back as
 * buttons, pairs and look angles. The fixture sets the bindings and opens a first frame; a test
 * then feeds controls, mouse motion or scripted holds and queries actions. Down, up, mouse motion
 * and the last press belong to the current frame, so BeginFrame is what makes them lapse, while
 * held state carries over.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace engine {
namespace {

// value() throws on a misspelt control, so a typing error fails the test at once.
InputControl C(const char* text) { return InputControl::Parse(text).value(); }

// Actions as the game names them.
const ActionId kFire = InputActions::Id("fire");
const ActionId kJump = InputActions::Id("jump");
const ActionId kForward = InputActions::Id("move_forward");
const ActionId kBack = InputActions::Id("move_back");
const ActionId kRight = InputActions::Id("move_right");
const ActionId kLeft = InputActions::Id("move_left");
const ActionId kLookRight = InputActions::Id("look_right");
const ActionId kLookLeft = InputActions::Id("look_left");
const ActionId kLookUp = InputActions::Id("look_up");
const ActionId kLookDown = InputActions::Id("look_down");
const ActionId kNext = InputActions::Id("next_weapon");
// Left out of the fixture's bindings, to show that a named but unbound action reads as idle.
const ActionId kRun = InputActions::Id("run");

// Sets round numbers for sensitivity, stick speed and dead zone, which the expected values below
// are worked out from. The bindings go in before the first BeginFrame, so each test starts inside
// a frame of 0.02 s.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    InputBindings b;
    b.lookSensitivity = 0.2f;
    b.padLookSpeed = 100;
    b.padDeadZone = 0.2f;
    b.Set(kFire, {C("mouse:Left"), C("pad:RightTrigger")});
    b.Set(kJump, {C("key:Space"), C("pad:A")});
    b.Set(kForward, {C("key:W"), C("pad:LeftY+")});
    b.Set(kBack, {C("key:S"), C("pad:LeftY-")});
    b.Set(kRight, {C("key:D"), C("pad:LeftX+")});
    b.Set(kLeft, {C("key:A"), C("pad:LeftX-")});
    b.Set(kLookRight, {C("pad:RightX+")});
    b.Set(kLookLeft, {C("pad:RightX-")});
    b.Set(kNext, {C("mouse:WheelDown")});
    input.SetBindings(b);
    input.BeginFrame(0.02);
  }
  Input input;
};

TEST_F(InputTest, PressHoldReleaseEachShowOneFrame) {
  input.SetControl(C("key:Space"), 1);
  EXPECT_TRUE(input.GetButtonDown(kJump));
  EXPECT_TRUE(input.GetButton(kJump));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonDown(kJump));
  EXPECT_TRUE(input.GetButton(kJump));
  input.SetControl(C("key:Space"), 0);
  // The release shows in the same frame it arrives, without waiting for the next BeginFrame.
  EXPECT_TRUE(input.GetButtonUp(kJump));
  EXPECT_FALSE(input.GetButton(kJump));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonUp(kJump));
}

TEST_F(InputTest, ATapWithinOneFrameIsBothDownAndUp) {
  input.SetControl(C("mouse:Left"), 1);
  // Both edges are recorded separately from the held state, so a tap shorter than a frame is not
  // lost.
  input.SetControl(C("mouse:Left"), 0);
  EXPECT_TRUE(input.GetButtonDown(kFire));
  EXPECT_TRUE(input.GetButtonUp(kFire));
  EXPECT_FALSE(input.GetButton(kFire));
  input.BeginFrame(0.02);
  // A wheel notch has no release of its own; the pulse counts as a press for the current frame and
  // is gone in the next.
  input.PulseControl(C("mouse:WheelDown"));
  EXPECT_TRUE(input.GetButtonDown(kNext));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonDown(kNext));
}

TEST_F(InputTest, AnActionStaysHeldWhileAnyOfItsControlsIs) {
  input.SetControl(C("key:Space"), 1);
  input.SetControl(C("pad:A"), 1);
  input.BeginFrame(0.02);
  input.SetControl(C("key:Space"), 0);
  EXPECT_TRUE(input.GetButton(kJump));
  // Up is reported when the last held control lets go, not for each control.
  EXPECT_FALSE(input.GetButtonUp(kJump));
  input.SetControl(C("pad:A"), 0);
  EXPECT_TRUE(input.GetButtonUp(kJump));
}

TEST_F(InputTest, TriggersAndSticksAreAnalogPastTheDeadZone) {
  // 0.4 is too little to count as a button press, yet it is still readable as an analog value. It
  // comes back unscaled, so the stick dead zone of 0.2 is not applied to triggers.
  input.SetControl(C("pad:RightTrigger"), 0.4f);
  EXPECT_FALSE(input.GetButton(kFire));
  EXPECT_FLOAT_EQ(input.ActionValue(kFire), 0.4f);
  input.SetControl(C("pad:RightTrigger"), 0.9f);
  EXPECT_TRUE(input.GetButtonDown(kFire));

  input.SetControl(InputControl::Pad("LeftX"), 0.15f);  // inside the dead zone
  EXPECT_FLOAT_EQ(input.Pair(kRight, kLeft), 0);
  input.SetControl(InputControl::Pad("LeftX"), -0.6f);
  // Past the dead zone the rest of the travel is stretched to the full range: (0.6 - 0.2) / (1 -
  // 0.2) = 0.5, with the sign kept. A plain cut-off would give -0.6 and a jump at the edge.
  EXPECT_FLOAT_EQ(input.Pair(kRight, kLeft), -0.5f);
  input.SetControl(C("key:W"), 1);
  input.SetControl(InputControl::Pad("LeftY"), 1);
  EXPECT_FLOAT_EQ(input.Pair(kForward, kBack), 1) << "key and stick together stay within one";
  input.SetControl(C("key:S"), 1);
  // Forward is held to 1 before back is subtracted, so 1 - 1 = 0 even with both key and stick
  // forward.
  EXPECT_FLOAT_EQ(input.Pair(kForward, kBack), 0);
}

TEST_F(InputTest, LookAddsMouseCountsAndStickRateOverTheFrame) {
  input.AddMouseMotion(5, 0);
  input.AddMouseMotion(5, -10);  // away from the player: up
  // Motion adds up within a frame: (5 + 5) * 0.2 = 2. Upward motion has a negative count and reads
  // as a positive look.
  EXPECT_FLOAT_EQ(input.LookX(kLookRight, kLookLeft), 2);
  EXPECT_FLOAT_EQ(input.LookY(kLookUp, kLookDown), 2);
  input.BeginFrame(0.05);
  EXPECT_FLOAT_EQ(input.LookX(kLookRight, kLookLeft), 0) << "motion covers one frame";
  input.SetControl(InputControl::Pad("RightX"), -1);
  // The stick is a rate, so it is multiplied by the frame time, unlike the mouse counts.
  EXPECT_FLOAT_EQ(input.LookX(kLookRight, kLookLeft), -5) << "100 degrees a second for 0.05 s";
}

TEST_F(InputTest, ScriptsDriveActionsWithoutADevice) {
  input.HoldAction(kFire, true);
  EXPECT_TRUE(input.GetButtonDown(kFire));
  input.HoldAction(kForward, true);
  EXPECT_FLOAT_EQ(input.Pair(kForward, kBack), 1);
  input.SetControl(C("mouse:Left"), 1);
  // Scripted holds and device state are kept apart, so ending one does not end the other.
  // ReleaseAll below clears both.
  input.HoldAction(kFire, false);
  EXPECT_TRUE(input.GetButton(kFire)) << "the mouse still holds it";
  input.ReleaseAll();
  EXPECT_TRUE(input.GetButtonUp(kFire));
  EXPECT_FLOAT_EQ(input.Pair(kForward, kBack), 0);
}

TEST_F(InputTest, AControlWithAModifierCountsOnlyWhileTheKeyIsHeld) {
  // Bindings are changed by editing a copy and setting it again.
  InputBindings b = input.bindings();
  b.Set(kNext, {C("key:Left Shift + mouse:WheelDown")});
  input.SetBindings(b);
  input.PulseControl(C("mouse:WheelDown"));
  EXPECT_FALSE(input.GetButtonDown(kNext));
  input.SetControl(C("key:Left Shift"), 1);
  input.PulseControl(C("mouse:WheelDown"));
  EXPECT_TRUE(input.GetButtonDown(kNext));
}

TEST_F(InputTest, AnActionNamedAfterTheBindingsWereSetReadsIdleUntilBound) {
  // This id is first asked for after the fixture set its bindings, so a lookup must cope with an
  // action those bindings do not list.
  ActionId late = InputActions::Id("an_action_named_late");
  EXPECT_FALSE(input.GetButton(late));
  InputBindings b = input.bindings();
  b.Set(late, {C("key:K")});
  input.SetBindings(b);
  input.SetControl(C("key:K"), 1);
  EXPECT_TRUE(input.GetButtonDown(late));
  EXPECT_FALSE(input.GetButton(kRun));
}

TEST_F(InputTest, APointerLockAskedForDuringAFrameHoldsForTheNext) {
  EXPECT_FALSE(input.pointerLockWanted());
  input.RequestPointerLock();
  input.BeginFrame(0.02);
  EXPECT_TRUE(input.pointerLockWanted());
  // The request lasts for one frame, so whoever wants the lock has to ask again in each frame.
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.pointerLockWanted()) << "asked for no more";
}

TEST_F(InputTest, RebindingReleasesWhatIsNoLongerBound) {
  input.SetControl(C("key:Space"), 1);
  InputBindings b = input.bindings();
  b.Set(kJump, {C("key:J")});
  input.SetBindings(b);
  EXPECT_FALSE(input.GetButton(kJump));
  // Space is still physically down, but the action it held must see a release, or it would stay
  // stuck.
  EXPECT_TRUE(input.GetButtonUp(kJump));
  input.SetControl(C("key:J"), 1);
  EXPECT_TRUE(input.GetButton(kJump));
}

TEST_F(InputTest, ThePressOfAnyKeyShowsForOneFrameBoundOrNot) {
  input.SetControl(C("key:T"), 1);  // bound to nothing
  ASSERT_TRUE(input.pressedThisFrame());
  EXPECT_EQ(input.pressedThisFrame()->ToString(), "key:T");
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.pressedThisFrame()) << "held is not pressed again";
  // Setting a control that is already down, as a repeating key does, is no new press.
  input.SetControl(C("key:T"), 1);
  EXPECT_FALSE(input.pressedThisFrame());
  input.SetControl(InputControl::Pad("LeftX"), 0.9f);
  EXPECT_FALSE(input.pressedThisFrame()) << "a stick is no press";
  input.PulseControl(C("mouse:WheelUp"));
  EXPECT_EQ(input.pressedThisFrame()->ToString(), "mouse:WheelUp");
}

}  // namespace
}  // namespace engine
