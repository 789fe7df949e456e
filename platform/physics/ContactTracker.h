#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

class Behaviour;
class Collider;

// The contacts of the last step, by collider ids. Each step's set is diffed against the
// one before: a new trigger pair sends OnTriggerEnter, a lost one OnTriggerExit, a new
// solid pair OnCollisionEnter, to the behaviours on both colliders' objects and on
// their bodies' objects.
class ContactTracker {
 public:
  using LayerMatrix = std::array<uint32_t, LayerMask::kLayerCount>;

  // Reads Bullet's contact manifolds after a step and sends the messages.
  void Update(btCollisionDispatcher& dispatcher, const LayerMatrix& layers);
  // A collider is leaving the world: drops its contacts and sends OnTriggerExit to the
  // other side of each trigger pair it was in.
  void Forget(Collider& leaving);
  void Clear() {
    pairs_.clear();
    lastTouches_.clear();
  }

  // Every behaviour that hears of the collider's contacts, in component order.
  static std::vector<Ref<Behaviour>> Listeners(const Collider& collider);

 private:
  struct Pair {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    bool trigger = false;
    auto operator<=>(const Pair&) const = default;
  };
  // A pair seen in one manifold; its points are read again only for a new pair.
  struct Touch {
    Pair pair;
    int manifold = 0;
    auto operator<=>(const Touch&) const = default;
  };

  static uint64_t Key(const Collider& c);
  // The collider pair behind one point of a manifold, when it counts; with `point`,
  // the point too (normal towards the pair's first collider).
  static bool Read(const btPersistentManifold& m, int index, const LayerMatrix& layers, Pair& pair,
                   ContactPoint* point);
  static Collider* Resolve(uint64_t key);
  static bool InWorld(const Collider* c);
  static Vec3 VelocityOf(const Collider& c);
  static const btCollisionObject* ObjectOf(const Collider& c);
  static bool ParkedInside(const Pair& pair);
  static void SendEnter(const Pair& pair, const std::vector<ContactPoint>& points);
  static void SendExit(Collider& survivor, Collider& gone);

  std::vector<Pair> pairs_;  // sorted
  std::vector<Touch> touches_;  // work buffer
  std::vector<Touch> lastTouches_;  // as read last step, before sorting
};

}  // namespace engine
