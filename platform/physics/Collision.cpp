#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// As with ray hits, a collider on a body stands for the body.
Transform* Collision::transform() const {
  SceneObject* o = gameObject();
  return o ? &o->transform() : nullptr;
}

SceneObject* Collision::gameObject() const {
  if (Rigidbody* rb = rigidbody.Get()) return &rb->gameObject();
  if (Collider* c = collider.Get()) return &c->gameObject();
  return nullptr;
}

}  // namespace engine
