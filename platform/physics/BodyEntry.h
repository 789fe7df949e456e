#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsEntry.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

struct ColliderEntry;
class PoseOnDemand;

// The world's record of one enabled rigid body.
struct BodyEntry final : PhysicsEntry {
  explicit BodyEntry(Rigidbody& rb);
  ~BodyEntry() override;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;  // in compound child order
  // A lone collider at the body's origin is the body's shape itself: Bullet's pair
  // tests are quicker and its inertia exact. The compound is then left empty.
  bool direct = false;
  size_t slot = 0;
  bool pending = false;  // its compound waits to be rebuilt
  bool inWorld = false;
  double stillFor = 0;  // seconds asleep, towards parking

  // The settings last given to Bullet.
  float mass = 0, drag = 0, angularDrag = 0, sleepSpeed = 0, sleepAngularSpeed = 0;
  bool kinematic = false, gravity = true, freezeRotation = false;
  // The pose last written to (or read from) the transform.
  Vec3 position;
  Quat rotation;
  uint32_t version = 0;  // the transform's world version as last read or written
  std::optional<Vec3> movePosition;
  std::optional<Quat> moveRotation;
  Vec3 velocityBeforeStep;
  // The request that will pose it; until then the steps leave it where it was.
  PoseOnDemand* heldBy = nullptr;
};

}  // namespace engine
