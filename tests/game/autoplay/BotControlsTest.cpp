/*
 * Drives BotControls against a real Input and reads the result back through the queries Input
 * offers, so the bot's presses, turns and holds are judged by what arrives there. Each frame
 * begins on the input first and then on the controls.
 */
#include <gtest/gtest.h>

#include "game/autoplay/BotControls.h"
#include "platform/input/Input.h"

namespace {

using kit::InputAction;

TEST(BotControlsTest, APressLastsOneFrameAndTheSameKeyWaitsAFrameUpBeforeTheNext) {
  engine::Input input;
  game::BotControls controls(input);
  const engine::ActionId fire = kit::ActionId(InputAction::Fire);
  input.BeginFrame(0.02);
  controls.BeginFrame();
  EXPECT_TRUE(controls.Press(InputAction::Fire));
  EXPECT_TRUE(input.GetButtonDown(fire));
  input.BeginFrame(0.02);
  controls.BeginFrame();
  EXPECT_FALSE(input.GetButton(fire));
  // The key went up only in this frame, so the press is refused; one frame later it is accepted
  // again.
  EXPECT_FALSE(controls.Press(InputAction::Fire)) << "two presses in a row would read as one hold";
  input.BeginFrame(0.02);
  controls.BeginFrame();
  EXPECT_TRUE(controls.Press(InputAction::Fire));
}

// The turn asked for must come back unchanged, 10 and -4, at a sensitivity of 0.25 and with
// inversion on or off, so Turn has to allow for both settings.
TEST(BotControlsTest, TurnsAreMouseMotionThroughThePlayersSensitivityAndInversion) {
  for (bool invert : {false, true}) {
    engine::InputBindings bindings;
    bindings.lookSensitivity = 0.25f;
    bindings.invertLook = invert;
    engine::Input input(bindings);
    game::BotControls controls(input);
    input.BeginFrame(0.02);
    controls.Turn(10, -4);
    const auto right = kit::ActionId(InputAction::LookRight), left = kit::ActionId(InputAction::LookLeft);
    const auto up = kit::ActionId(InputAction::LookUp), down = kit::ActionId(InputAction::LookDown);
    EXPECT_NEAR(input.LookX(right, left), 10, 1e-4f);
    EXPECT_NEAR(input.LookY(up, down), -4, 1e-4f) << "invert " << invert;
  }
}

TEST(BotControlsTest, LettingGoReleasesEveryHeldKey) {
  engine::Input input;
  {
    // The controls live in an inner scope and the input outlives them, so the checks after it show
    // that destroying the controls releases the keys.
    game::BotControls controls(input);
    controls.Hold(InputAction::MoveForward, true);
    controls.Hold(InputAction::Run, true);
    EXPECT_TRUE(input.GetButton(kit::ActionId(InputAction::MoveForward)));
  }
  EXPECT_FALSE(input.GetButton(kit::ActionId(InputAction::MoveForward)));
  EXPECT_FALSE(input.GetButton(kit::ActionId(InputAction::Run)));
}

}  // namespace
