/*
 * Reads the pose of a transform, either in the world or in the frame of an ancestor.
 */
#include "platform/physics/PhysicsPose.h"

#include "platform/core/Transform.h"

namespace engine {

PhysicsPose PhysicsPose::World(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

PhysicsPose PhysicsPose::Relative(const Transform& t, const Transform& ancestor) {
  PhysicsPose p;
  // Each pass carries the pose from one transform's frame into its parent's: scaled, turned, then
  // shifted.
  for (const Transform* x = &t; x && x != &ancestor; x = x->parent()) {
    p.position = x->localRotation() * Vec3::Scale(x->localScale(), p.position) + x->localPosition();
    p.rotation = x->localRotation() * p.rotation;
    p.scale = Vec3::Scale(x->localScale(), p.scale);
  }
  Vec3 s = ancestor.lossyScale();
  // Under an ancestor scaled by 2, a child at (1, 0, 0) lies at (2, 0, 0).
  p.position = Vec3::Scale(s, p.position);
  p.scale = Vec3::Scale(s, p.scale);
  return p;
}

}  // namespace engine
