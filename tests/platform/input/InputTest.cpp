#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace engine {
namespace {

InputControl C(const char* text) { return InputControl::Parse(text).value(); }

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    InputBindings b;
    b.lookSensitivity = 0.2f;
    b.padLookSpeed = 100;
    b.padDeadZone = 0.2f;
    b.Set(InputAction::Fire, {C("mouse:Left"), C("pad:RightTrigger")});
    b.Set(InputAction::Jump, {C("key:Space"), C("pad:A")});
    b.Set(InputAction::MoveForward, {C("key:W"), C("pad:LeftY+")});
    b.Set(InputAction::MoveBack, {C("key:S"), C("pad:LeftY-")});
    b.Set(InputAction::MoveRight, {C("key:D"), C("pad:LeftX+")});
    b.Set(InputAction::MoveLeft, {C("key:A"), C("pad:LeftX-")});
    b.Set(InputAction::LookRight, {C("pad:RightX+")});
    b.Set(InputAction::LookLeft, {C("pad:RightX-")});
    b.Set(InputAction::NextWeapon, {C("mouse:WheelDown")});
    input.SetBindings(b);
    input.BeginFrame(0.02);
  }
  Input input;
};

TEST_F(InputTest, PressHoldReleaseEachShowOneFrame) {
  input.SetControl(C("key:Space"), 1);
  EXPECT_TRUE(input.GetButtonDown(InputAction::Jump));
  EXPECT_TRUE(input.GetButton(InputAction::Jump));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonDown(InputAction::Jump));
  EXPECT_TRUE(input.GetButton(InputAction::Jump));
  input.SetControl(C("key:Space"), 0);
  EXPECT_TRUE(input.GetButtonUp(InputAction::Jump));
  EXPECT_FALSE(input.GetButton(InputAction::Jump));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonUp(InputAction::Jump));
}

TEST_F(InputTest, ATapWithinOneFrameIsBothDownAndUp) {
  input.SetControl(C("mouse:Left"), 1);
  input.SetControl(C("mouse:Left"), 0);
  EXPECT_TRUE(input.GetButtonDown(InputAction::Fire));
  EXPECT_TRUE(input.GetButtonUp(InputAction::Fire));
  EXPECT_FALSE(input.GetButton(InputAction::Fire));
  input.BeginFrame(0.02);
  input.PulseControl(C("mouse:WheelDown"));
  EXPECT_TRUE(input.GetButtonDown(InputAction::NextWeapon));
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.GetButtonDown(InputAction::NextWeapon));
}

TEST_F(InputTest, AnActionStaysHeldWhileAnyOfItsControlsIs) {
  input.SetControl(C("key:Space"), 1);
  input.SetControl(C("pad:A"), 1);
  input.BeginFrame(0.02);
  input.SetControl(C("key:Space"), 0);
  EXPECT_TRUE(input.GetButton(InputAction::Jump));
  EXPECT_FALSE(input.GetButtonUp(InputAction::Jump));
  input.SetControl(C("pad:A"), 0);
  EXPECT_TRUE(input.GetButtonUp(InputAction::Jump));
}

TEST_F(InputTest, TriggersAndSticksAreAnalogPastTheDeadZone) {
  input.SetControl(C("pad:RightTrigger"), 0.4f);
  EXPECT_FALSE(input.GetButton(InputAction::Fire));
  EXPECT_FLOAT_EQ(input.ActionValue(InputAction::Fire), 0.4f);
  input.SetControl(C("pad:RightTrigger"), 0.9f);
  EXPECT_TRUE(input.GetButtonDown(InputAction::Fire));

  input.SetControl(InputControl::Pad("LeftX"), 0.15f);  // inside the dead zone
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveX), 0);
  input.SetControl(InputControl::Pad("LeftX"), -0.6f);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveX), -0.5f);
  input.SetControl(C("key:W"), 1);
  input.SetControl(InputControl::Pad("LeftY"), 1);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveY), 1) << "key and stick together stay within one";
  input.SetControl(C("key:S"), 1);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveY), 0);
}

TEST_F(InputTest, LookAddsMouseCountsAndStickRateOverTheFrame) {
  input.AddMouseMotion(5, 0);
  input.AddMouseMotion(5, -10);  // away from the player: up
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookX), 2);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookY), 2);
  input.BeginFrame(0.05);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookX), 0) << "motion covers one frame";
  input.SetControl(InputControl::Pad("RightX"), -1);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookX), -5) << "100 degrees a second for 0.05 s";
}

TEST_F(InputTest, ScriptsDriveActionsAndAxesWithoutADevice) {
  input.HoldAction(InputAction::Fire, true);
  EXPECT_TRUE(input.GetButtonDown(InputAction::Fire));
  input.SetScriptAxis(InputAxis::MoveY, 0.5f);
  input.SetScriptAxis(InputAxis::LookX, 3);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveY), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookX), 3);
  input.SetControl(C("mouse:Left"), 1);
  input.HoldAction(InputAction::Fire, false);
  EXPECT_TRUE(input.GetButton(InputAction::Fire)) << "the mouse still holds it";
  input.ReleaseAll();
  EXPECT_TRUE(input.GetButtonUp(InputAction::Fire));
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MoveY), 0);
}

TEST_F(InputTest, RebindingReleasesWhatIsNoLongerBound) {
  input.SetControl(C("key:Space"), 1);
  InputBindings b = input.bindings();
  b.Set(InputAction::Jump, {C("key:J")});
  input.SetBindings(b);
  EXPECT_FALSE(input.GetButton(InputAction::Jump));
  EXPECT_TRUE(input.GetButtonUp(InputAction::Jump));
  input.SetControl(C("key:J"), 1);
  EXPECT_TRUE(input.GetButton(InputAction::Jump));
}

TEST_F(InputTest, ThePressOfAnyKeyShowsForOneFrameBoundOrNot) {
  input.SetControl(C("key:T"), 1);  // bound to nothing
  ASSERT_TRUE(input.pressedThisFrame());
  EXPECT_EQ(input.pressedThisFrame()->ToString(), "key:T");
  input.BeginFrame(0.02);
  EXPECT_FALSE(input.pressedThisFrame()) << "held is not pressed again";
  input.SetControl(C("key:T"), 1);
  EXPECT_FALSE(input.pressedThisFrame());
  input.SetControl(InputControl::Pad("LeftX"), 0.9f);
  EXPECT_FALSE(input.pressedThisFrame()) << "a stick is no press";
  input.PulseControl(C("mouse:WheelUp"));
  EXPECT_EQ(input.pressedThisFrame()->ToString(), "mouse:WheelUp");
}

}  // namespace
}  // namespace engine
