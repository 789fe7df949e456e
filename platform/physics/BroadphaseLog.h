#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's broadphase, keeping a log of the bounds it is given: every object added,
// moved (by the world or by the step) or taken out leaves its old and new box. Nothing
// reaches Bullet's queries without passing here, so a query's answer stands for as
// long as no box logged since touches the region it searched (SweepMemo).
class BroadphaseLog final : public btDbvtBroadphase {
 public:
  // The log's position now, to be handed back to ChangedSince.
  uint64_t now() const { return base_ + changes_.size(); }
  // Whether a change logged after `since` touched the box on one of `layers` (a trigger
  // only when `triggers`); true as well once the log no longer reaches back that far.
  bool ChangedSince(uint64_t since, const btVector3& low, const btVector3& high, uint32_t layers,
                    bool triggers) const;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  struct Change {
    btVector3 low, high;
    uint32_t layers;
    bool trigger;
  };
  // object: the Bullet object whose entry names its layers, or nullptr for all layers.
  void Note(const btVector3& low, const btVector3& high, const void* object);

  // The oldest half is dropped once it holds this many; a step logs one box per awake body.
  static constexpr size_t kKeep = 4096;
  std::vector<Change> changes_;
  uint64_t base_ = 0;  // the position of changes_[0]
};

}  // namespace engine
