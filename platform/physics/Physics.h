#pragma once

#include <optional>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// The game's view of the running engine's physics world (see PhysicsWorld for what
// each query does). Throws std::logic_error when the running engine has none.
class Physics {
 public:
  // What QueryTriggerInteraction::UseGlobal means: triggers are hit unless this is false.
  static inline bool queriesHitTriggers = true;
  // Queries first read every moved transform (costs a pass over all colliders each time).
  static inline bool autoSyncTransforms = false;
  static constexpr float kMaxDistance = PhysicsWorld::kMaxQueryDistance;

  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxDistance,
                                           int layerMask = LayerMask::kAll,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kMaxDistance,
                                            int layerMask = LayerMask::kAll,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, int layerMask = LayerMask::kAll,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                              float maxDistance = kMaxDistance, int layerMask = LayerMask::kAll,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                               float maxDistance = kMaxDistance, int layerMask = LayerMask::kAll,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void SyncTransforms();
};

}  // namespace engine
