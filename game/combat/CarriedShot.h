#pragma once

#include "platform/math/Vec3.h"

namespace engine {
class SceneObject;
struct RaycastHit;
}  // namespace engine

namespace kit {
class PlayerController;
}

namespace game {

// A shot held back by the bullet camera, handed at last to the body part the player hit
// (whatever flesh met it first), with the hit marker. `from` stands in for the camera's
// position when the camera is gone.
void DeliverCarriedShot(const engine::RaycastHit& hit, float damageAmt, engine::Vec3 directionArg,
                        const engine::SceneObject* camera, engine::SceneObject* myTransform, engine::Vec3 from,
                        kit::PlayerController* player);

}  // namespace game
