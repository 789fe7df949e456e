/*
 * Gives game code static access to the physics world of the running engine. Each call looks the
 * world up afresh and forwards its arguments, so nothing is cached here and a change of the
 * current engine takes effect at the next call.
 */
#include "platform/physics/Physics.h"

#include <array>

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<QueryTriggerInteraction>::Get() {
  // Static storage keeps the returned span valid after the function returns.
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}}};
  return kNames;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Linecast(start, end, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().SweepCapsule(point1, point2, radius, direction, maxDistance, layerMask, triggers);
}

Vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(Vec3 g) { PhysicsWorld::Current().SetGravity(g); }

// The world stores which layers do collide, so the flag is inverted: ignoring layers 3 and 5
// becomes SetLayersCollide(3, 5, false). A layer outside 0 to 31 changes nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Current().SetLayersCollide(a, b, !ignore); }

// A layer outside 0 to 31 collides with nothing, so it is reported as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Current().LayersCollide(a, b); }

// For code that moves objects and wants the world to know before the next step; a step does this
// by itself.
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine
