/*
 * Each contact with something not tagged CrashedHelicopter starts a sequence that waits five
 * seconds and then destroys the whole object.
 */
#include "game/combat/DestroyCrashedHelicopter.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace game {

ENGINE_DEFINE_COMPONENT(DestroyCrashedHelicopter, engine::Behaviour)

void DestroyCrashedHelicopter::Reflect(engine::TypeBuilder<DestroyCrashedHelicopter>&) {}

void DestroyCrashedHelicopter::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Collider* other = collision.collider.Get();
  // A contact whose collider is already gone fails this test and starts the countdown too.
  if (other && other->gameObject().CompareTag("CrashedHelicopter")) return;
  StartSequence(WaitForDestroy());
}

engine::Sequence DestroyCrashedHelicopter::WaitForDestroy() {
  co_await engine::WaitForSeconds(5);
  gameObject().engine().Destroy(gameObject());
}

}  // namespace game
