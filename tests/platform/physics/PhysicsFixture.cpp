/*
 * Turns contact messages into lines of text naming the other object, in the order heard, so that
 * tests can compare whole histories.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Collider.h"

namespace physicstest {

ENGINE_DEFINE_COMPONENT(ContactProbe, engine::Behaviour)

void ContactProbe::Reflect(engine::TypeBuilder<ContactProbe>&) {}

void ContactProbe::OnTriggerEnter(engine::Collider& other) {
  events.push_back("enter " + other.gameObject().name);
  // Called after the event is written, so an exit caused by the handler is listed behind its
  // enter.
  if (onEnter) onEnter(other);
}

void ContactProbe::OnTriggerExit(engine::Collider& other) { events.push_back("exit " + other.gameObject().name); }

void ContactProbe::OnCollisionEnter(const engine::Collision& collision) {
  events.push_back("collide " + collision.collider->gameObject().name);
  collisions.push_back(collision);
}

}  // namespace physicstest
