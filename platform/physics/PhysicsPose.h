#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class Transform;

// A position, rotation and scale, as the physics world reads them off transforms.
struct PhysicsPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};

  // The transform's world pose.
  static PhysicsPose World(const Transform& t);
  // The pose of t in the frame of its ancestor, with the ancestor's own world scale
  // folded in (a body's frame has no scale). Composed from local values, so it does not
  // drift while the ancestor moves.
  static PhysicsPose Relative(const Transform& t, const Transform& ancestor);

  // Where a collider's centre lies in this frame.
  Vec3 Apply(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
  bool operator==(const PhysicsPose&) const = default;
};

}  // namespace engine
