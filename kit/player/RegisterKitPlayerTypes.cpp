/*
 * Makes the player's component types known by calling StaticType on each, after the input types
 * that PlayerController's `input` field refers to.
 */
#include "kit/player/RegisterKitPlayerTypes.h"

#include "kit/input/RegisterKitInputTypes.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"

namespace kit {

void RegisterKitPlayerTypes() {
  RegisterKitInputTypes();
  PlayerController::StaticType();
  PlayerBody::StaticType();
  CameraController::StaticType();
}

}  // namespace kit
