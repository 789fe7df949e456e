/*
 * Ties a collider to its engine's physics world: enabling adds it, disabling removes it and a
 * shape change refreshes it. Each does nothing when the engine has no world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Collider, Component)

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
      // A disabled body is passed over and the walk goes on upwards, so the collider can belong to
      // a body further up.
      if (rb->enabled()) return rb;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Remove(*this);
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Refresh(*this);
}

}  // namespace engine
