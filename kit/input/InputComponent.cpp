/*
 * Turns the state of the engine's input into one frame of player controls. Poll overwrites every
 * public field; axes and holds are read straight from the input, while presses go through Pressed,
 * which compares this poll with the last one. That comparison rests on four bit masks, one bit per
 * action, which Poll empties at its start and hands on at its end. Reflect exposes the same fields
 * by name, along with Clear.
 */
#include "kit/input/InputComponent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace kit {


ENGINE_DEFINE_COMPONENT(InputComponent, engine::Component)

void InputComponent::Reflect(engine::TypeBuilder<InputComponent>& t) {
  t.Field("moveX", &InputComponent::moveX)
      .Field("moveY", &InputComponent::moveY)
      .Field("lookX", &InputComponent::lookX)
      .Field("lookY", &InputComponent::lookY)
      .Field("firePress", &InputComponent::firePress)
      .Field("fireHold", &InputComponent::fireHold)
      .Field("zoomPress", &InputComponent::zoomPress)
      .Field("zoomHold", &InputComponent::zoomHold)
      .Field("zoomStep", &InputComponent::zoomStep)
      .Field("reloadPress", &InputComponent::reloadPress)
      .Field("jumpPress", &InputComponent::jumpPress)
      .Field("runHold", &InputComponent::runHold)
      .Field("crouchPress", &InputComponent::crouchPress)
      .Field("pronePress", &InputComponent::pronePress)
      .Field("leanLeftHold", &InputComponent::leanLeftHold)
      .Field("leanRightHold", &InputComponent::leanRightHold)
      .Field("usePress", &InputComponent::usePress)
      .Field("grenadePress", &InputComponent::grenadePress)
      .Field("nextWeaponPress", &InputComponent::nextWeaponPress)
      .Field("previousWeaponPress", &InputComponent::previousWeaponPress)
      .Field("selectWeaponPress", &InputComponent::selectWeaponPress);
  t.Op("Clear", &InputComponent::Clear);
}

// Records the action's state in this poll's masks as well as answering, so Poll must call it once
// for each press action. A button held over three polls gives true, false, false. The second half
// of the test catches a release and new press between two polls, when the hold never reads as
// broken.
bool InputComponent::Pressed(const engine::Input& input, InputAction action) {
  // Action values run from 0 to 31, so each has its own bit in the 64-bit masks.
  uint64_t bit = uint64_t{1} << static_cast<int>(action);
  if (input.GetButton(ActionId(action))) heldNow_ |= bit;
  if (input.GetButtonDown(ActionId(action))) pressedNow_ |= bit;
  // A device's press edge lasts one frame where the loop owner begins frames; a script's
  // hold shows as a fresh hold. Either counts once.
  return ((heldNow_ & bit) && !(heldBefore_ & bit)) || ((pressedNow_ & bit) && !(pressedBefore_ & bit));
}

void InputComponent::Poll(const engine::Input& input) {
  heldNow_ = pressedNow_ = 0;
  // Plain holds leave the masks alone, as nothing asks for a fresh press of Run or the leans.
  auto held = [&](InputAction a) { return input.GetButton(ActionId(a)); };
  moveX = input.Pair(ActionId(InputAction::MoveRight), ActionId(InputAction::MoveLeft));
  moveY = input.Pair(ActionId(InputAction::MoveForward), ActionId(InputAction::MoveBack));
  lookX = input.LookX(ActionId(InputAction::LookRight), ActionId(InputAction::LookLeft));
  lookY = input.LookY(ActionId(InputAction::LookUp), ActionId(InputAction::LookDown));
  firePress = Pressed(input, InputAction::Fire);
  fireHold = held(InputAction::Fire);
  zoomPress = Pressed(input, InputAction::Zoom);
  zoomHold = held(InputAction::Zoom);
  // Zooming in and out in the same frame cancels to 0.
  zoomStep = (Pressed(input, InputAction::ZoomIn) ? 1 : 0) - (Pressed(input, InputAction::ZoomOut) ? 1 : 0);
  reloadPress = Pressed(input, InputAction::Reload);
  jumpPress = Pressed(input, InputAction::Jump);
  runHold = held(InputAction::Run);
  crouchPress = Pressed(input, InputAction::Crouch);
  pronePress = Pressed(input, InputAction::Prone);
  leanLeftHold = held(InputAction::LeanLeft);
  leanRightHold = held(InputAction::LeanRight);
  usePress = Pressed(input, InputAction::Use);
  grenadePress = Pressed(input, InputAction::Grenade);
  nextWeaponPress = Pressed(input, InputAction::NextWeapon);
  previousWeaponPress = Pressed(input, InputAction::PreviousWeapon);
  selectWeaponPress = 0;
  for (int i = 0; i < kWeaponKeys; ++i) {
    auto key = static_cast<InputAction>(static_cast<int>(InputAction::Weapon1) + i);
    // Pressed stands first so that each number key is recorded even after a lower one has won. If
    // 3 and 5 go down together, 3 is chosen; were 5 skipped, it would look freshly pressed at the
    // next poll.
    if (Pressed(input, key) && selectWeaponPress == 0) selectWeaponPress = i + 1;
  }
  // Must come after the last Pressed call, which still needs the previous poll's masks.
  heldBefore_ = heldNow_;
  pressedBefore_ = pressedNow_;
}

// The masks stay as they are, so a button held since the last poll does not count as a new press
// at the next one.
void InputComponent::Clear() {
  moveX = moveY = lookX = lookY = 0;
  firePress = fireHold = zoomPress = zoomHold = reloadPress = jumpPress = runHold = false;
  crouchPress = pronePress = leanLeftHold = leanRightHold = usePress = grenadePress = false;
  zoomStep = 0;
  nextWeaponPress = previousWeaponPress = false;
  selectWeaponPress = 0;
}

}  // namespace kit
