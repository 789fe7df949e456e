/*
 * Once the bullet has struck, eases this view from its starting local position to pulledTo while
 * turning it to the struck part. OnStart looks for the bullet on the direct parent only; without
 * one, OnLateUpdate does nothing.
 */
#include "game/combat/BulletViewPullBack.h"

#include <algorithm>

#include "game/combat/SlowMotionBullet.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(BulletViewPullBack, engine::Behaviour)

void BulletViewPullBack::Reflect(engine::TypeBuilder<BulletViewPullBack>& t) {
  t.Field("pulledTo", &BulletViewPullBack::pulledTo).Field("seconds", &BulletViewPullBack::seconds);
}

void BulletViewPullBack::OnStart() {
  engine::Transform* parent = transform().parent();
  bullet_ = parent ? parent->gameObject().GetComponent<SlowMotionBullet>() : nullptr;
  from_ = transform().localPosition();
}

void BulletViewPullBack::OnLateUpdate() {
  if (!bullet_ || !bullet_->isHitEnemy) return;
  elapsed_ += engine::Time::deltaTime();
  float k = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  // Eases in and out: 0.25 becomes about 0.16, 0.5 stays 0.5, and both ends are reached at rest.
  k = k * k * (3 - 2 * k);
  transform().SetLocalPosition(engine::Vec3::Lerp(from_, pulledTo, k));
  // The struck part as it falls, or where it was struck once it is gone.
  engine::Transform* part = bullet_->hit.transform();
  transform().LookAt(part ? part->position() : bullet_->hit.point);
}

}  // namespace game
