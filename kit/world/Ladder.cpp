#include "kit/world/Ladder.h"

#include "kit/player/PlayerBody.h"
#include "platform/core/TypeRegistry.h"

namespace kit {
namespace {

// Share of the walking direction that must point at the ladder to climb.
constexpr float kTowardsLadder = 0.5f;
constexpr float kMinWalkSpeed = 0.1f;

}  // namespace

ENGINE_DEFINE_COMPONENT(Ladder, PlayerVolume)

void Ladder::Reflect(engine::TypeBuilder<Ladder>& t) {
  t.Field("climbSpeed", &Ladder::climbSpeed).Field("climbing", &Ladder::climbing);
}

void Ladder::PlayerLeft() {
  climbing = false;
  // Gravity takes him again; the last of the climb carries him over the top.
  if (PlayerBody* body = Body()) body->grounded = false;
}

void Ladder::OnPhysicsStep() {
  PlayerBody* body = playerInside ? Body() : nullptr;
  if (!body || body->swimming) {
    climbing = false;
    return;
  }
  engine::Vec3 walk{body->velocity.x, 0, body->velocity.z};
  engine::Vec3 into = -transform().forward();
  into.y = 0;
  float speed = walk.Length();
  climbing = speed > kMinWalkSpeed && engine::Vec3::Dot(walk / speed, into.Normalized()) > kTowardsLadder;
  // Held as if standing, so gravity does not pull him off; the body makes the climb
  // itself, stopping at what is above.
  body->grounded = true;
  body->velocity.y = climbing ? climbSpeed : 0;
}

}  // namespace kit
