#include "kit/input/InputComponent.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"

namespace kit {

using engine::InputAction;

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
      .Field("reloadPress", &InputComponent::reloadPress)
      .Field("jumpPress", &InputComponent::jumpPress)
      .Field("runHold", &InputComponent::runHold)
      .Field("crouchPress", &InputComponent::crouchPress)
      .Field("pronePress", &InputComponent::pronePress)
      .Field("leanLeftHold", &InputComponent::leanLeftHold)
      .Field("leanRightHold", &InputComponent::leanRightHold)
      .Field("usePress", &InputComponent::usePress)
      .Field("nextWeaponPress", &InputComponent::nextWeaponPress)
      .Field("previousWeaponPress", &InputComponent::previousWeaponPress)
      .Field("selectWeaponPress", &InputComponent::selectWeaponPress);
  t.Op("Clear", &InputComponent::Clear);
}

bool InputComponent::Pressed(const engine::Input& input, InputAction action) {
  uint64_t bit = uint64_t{1} << static_cast<int>(action);
  if (input.GetButton(action)) heldNow_ |= bit;
  if (input.GetButtonDown(action)) pressedNow_ |= bit;
  // A device's press edge lasts one frame where the loop owner begins frames; a script's
  // hold shows as a fresh hold. Either counts once.
  return ((heldNow_ & bit) && !(heldBefore_ & bit)) || ((pressedNow_ & bit) && !(pressedBefore_ & bit));
}

void InputComponent::Poll(const engine::Input& input) {
  heldNow_ = pressedNow_ = 0;
  moveX = input.GetAxis(engine::InputAxis::MoveX);
  moveY = input.GetAxis(engine::InputAxis::MoveY);
  lookX = input.GetAxis(engine::InputAxis::LookX);
  lookY = input.GetAxis(engine::InputAxis::LookY);
  firePress = Pressed(input, InputAction::Fire);
  fireHold = input.GetButton(InputAction::Fire);
  zoomPress = Pressed(input, InputAction::Zoom);
  zoomHold = input.GetButton(InputAction::Zoom);
  reloadPress = Pressed(input, InputAction::Reload);
  jumpPress = Pressed(input, InputAction::Jump);
  runHold = input.GetButton(InputAction::Run);
  crouchPress = Pressed(input, InputAction::Crouch);
  pronePress = Pressed(input, InputAction::Prone);
  leanLeftHold = input.GetButton(InputAction::LeanLeft);
  leanRightHold = input.GetButton(InputAction::LeanRight);
  usePress = Pressed(input, InputAction::Use);
  nextWeaponPress = Pressed(input, InputAction::NextWeapon);
  previousWeaponPress = Pressed(input, InputAction::PreviousWeapon);
  selectWeaponPress = 0;
  const InputAction slots[] = {InputAction::Weapon1, InputAction::Weapon2, InputAction::Weapon3, InputAction::Weapon4};
  for (int i = 0; i < 4; ++i) {
    if (Pressed(input, slots[i]) && selectWeaponPress == 0) selectWeaponPress = i + 1;
  }
  heldBefore_ = heldNow_;
  pressedBefore_ = pressedNow_;
}

void InputComponent::Clear() {
  moveX = moveY = lookX = lookY = 0;
  firePress = fireHold = zoomPress = zoomHold = reloadPress = jumpPress = runHold = false;
  crouchPress = pronePress = leanLeftHold = leanRightHold = usePress = false;
  nextWeaponPress = previousWeaponPress = false;
  selectWeaponPress = 0;
}

}  // namespace kit
