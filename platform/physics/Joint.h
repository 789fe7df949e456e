#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {

class Rigidbody;
struct JointEntry;

// Holds the body on its object to `connectedBody` (or to its place in the world when
// that is empty) at `anchor`, a point in the object's own space, within the limits of
// its kind. It acts while one of the two bodies is simulated: a ragdoll's joints wait
// while its bodies are kinematic and take hold from the pose they are in when the
// first of them is let go. The two bodies do not collide with each other unless
// `enableCollision` says so.
class Joint : public Component {
  ENGINE_COMPONENT(Joint)
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor;
  // The joint's main axis in the object's space: the twist axis of a cone, a hinge's pin.
  Vec3 axis{0, 1, 0};
  bool enableCollision = false;

  // What the world builds, in degrees.
  struct Limits {
    enum class Kind { ConeTwist, Hinge } kind = Kind::ConeTwist;
    float swing1 = 0, swing2 = 0, twist = 0;  // a cone: half-angles
    float lower = 0, upper = 0;               // a hinge: about its pin
  };
  virtual Limits limits() const = 0;

  // Both ends are in the world and the joint holds them now.
  bool IsActing() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  JointEntry* entry_ = nullptr;
};

}  // namespace engine
