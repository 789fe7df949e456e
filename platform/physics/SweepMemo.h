#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class SceneObject;

// One caller's last sweep and its answer, which the world gives again while the same
// sweep is asked and nothing it could meet was added, moved or taken away since: a
// player standing still asks for the ground under him every step.
class SweepMemo {
 public:
  // How many sweeps it answered without sweeping.
  int reused() const { return reused_; }

 private:
  friend class PhysicsWorld;
  struct Key {
    bool capsule = false;
    Vec3 a, b;  // the shape's end centres
    float radius = 0;
    Vec3 direction;
    float maxDistance = 0;
    uint32_t layers = 0;
    bool triggers = false;
    std::array<const SceneObject*, 4> ignore{};
    bool operator==(const Key&) const = default;
  };
  const PhysicsWorld* world_ = nullptr;
  Key key_;
  std::optional<RaycastHit> hit_;
  uint64_t since_ = 0;  // the broadphase log's position when it was swept
  Vec3 low_, high_;     // the region the sweep searched
  int reused_ = 0;
};

}  // namespace engine
