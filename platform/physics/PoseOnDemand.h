#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SceneObject;
struct BodyEntry;

// Colliders that are put in place only when something could meet them. A living
// character's hit colliders follow his clip; posing them every frame for every soldier
// cost more than all else he does. The owner asks for a pose whenever its clip moves on
// (RequestPose); the world then has it pose, once, before the first ray, sweep or
// overlap that could reach it, and before a step in which something moving (a body
// falling or flying, a trigger riding one) comes near. The bodies it holds are left
// out of the steps' syncing while it waits, so a man walking carries his colliders
// along only when something could meet them, and Bullet lets them sleep.
class PoseOnDemand {
 public:
  PoseOnDemand() = default;
  // A copy starts with nothing asked for.
  PoseOnDemand(const PoseOnDemand&) {}
  PoseOnDemand& operator=(const PoseOnDemand&) { return *this; }
  virtual ~PoseOnDemand();

  // Round everything it poses, however the clip moves it. A query that passes the
  // sphere, sees none of the layers or passes the owner by leaves it as it is.
  struct Reach {
    Vec3 centre;
    float radius = 0;
    uint32_t layers = 0;
    const SceneObject* owner = nullptr;
  };
  virtual Reach PoseReach() const = 0;
  // Puts its colliders where they belong now, and has the world read each one it moved
  // (PhysicsWorld::SyncTransform).
  virtual void PoseNow() = 0;

  bool poseRequested() const { return world_ != nullptr; }

 protected:
  // Until posed, the world poses it before anything could meet it; the kinematic
  // bodies in `hold` wait for that pose, wherever their parents take them.
  void RequestPose(PhysicsWorld& world, std::span<Rigidbody* const> hold = {});
  void CancelPoseRequest();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  size_t slot_ = 0;  // in the world's list
  std::vector<BodyEntry*> held_;
};

}  // namespace engine
