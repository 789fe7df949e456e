/*
 * Answers where things stand in a level by walking up parent chains and testing points against
 * boxes. SolidAround uses the other two questions to leave out switched-off boxes and hit boxes.
 */
#include "app/contentcheck/LevelGeometry.h"

#include <cmath>

#include "kit/damage/DamageReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace levelgeometry {

// The root's own flag is not read, so a level that is still switched off can be checked as if it
// were on.
bool LiveUnder(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::Transform* t = &object.transform(); t && &t->gameObject() != &root; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

bool OfCharacter(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (!t->gameObject().GetComponents<kit::DamageReceiver>().empty()) return true;
  }
  return false;
}

const engine::BoxCollider* SolidAround(const engine::SceneObject& level, engine::Vec3 point) {
  for (auto* box : level.GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (box->isTrigger || !LiveUnder(box->gameObject(), level) || OfCharacter(box->gameObject())) continue;
    // In the box's own space rotation and scale drop out. With size.x 2, a local x of 0.9 is
    // inside and 1 is not, as faces do not count.
    engine::Vec3 local = box->transform().InverseTransformPoint(point) - box->center;
    if (std::fabs(local.x) < box->size.x / 2 && std::fabs(local.y) < box->size.y / 2 &&
        std::fabs(local.z) < box->size.z / 2) {
      return box;
    }
  }
  return nullptr;
}

}  // namespace levelgeometry
