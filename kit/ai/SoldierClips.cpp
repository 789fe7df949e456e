#include "kit/ai/SoldierClips.h"

#include <cmath>

#include "kit/ai/EnemyAI.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/model/ModelRenderer.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(SoldierClips, engine::Behaviour)

void SoldierClips::Reflect(engine::TypeBuilder<SoldierClips>& t) {
  t.Field("walkFrom", &SoldierClips::walkFrom)
      .Field("runFrom", &SoldierClips::runFrom)
      .Field("hitTime", &SoldierClips::hitTime)
      .Field("alwaysReady", &SoldierClips::alwaysReady)
      .Field("heldWeapon", &SoldierClips::heldWeapon)
      .Field("current", &SoldierClips::current);
}

void SoldierClips::OnStart() {
  model_ = GetComponent<engine::ModelRenderer>();
  mind_ = GetComponent<EnemyAI>();
  last_ = transform().position();
  if (mind_) bursts_ = mind_->burstsOpened;
}

std::string SoldierClips::ClipFor(float speed, bool fighting) const {
  if (alwaysReady) return "aim";
  if (speed > runFrom) return "run";
  if (speed > walkFrom) return "walk";
  return fighting ? "aim" : "idle";
}

void SoldierClips::OnUpdate() {
  engine::Vec3 now = transform().position();
  float dx = now.x - last_.x, dz = now.z - last_.z;
  last_ = now;
  float dt = engine::Time::deltaTime();
  if (dead_ || !model_ || dt <= 0) return;
  bool fighting = false;
  if (mind_) {
    using A = EnemyAI::Activity;
    fighting = mind_->activity == A::Alert || mind_->activity == A::Attack || mind_->activity == A::Hunt;
  }
  std::string want = ClipFor(std::sqrt(dx * dx + dz * dz) / dt, fighting);
  if (want != current) {
    current = want;
    model_->SetClip(want);
  }
  if (mind_ && mind_->burstsOpened != bursts_) {
    bursts_ = mind_->burstsOpened;
    model_->PlayOnce("fire");
  }
}

void SoldierClips::OnDamaged(DamageReceiver&, const DamageInfo&) {
  if (!dead_ && model_) model_->PlayOnce("hit", hitTime);
}

void SoldierClips::OnDeath(DamageReceiver&, bool) {
  dead_ = true;
  if (engine::SceneObject* weapon = heldWeapon.Get()) weapon->SetActive(false);
}

}  // namespace kit
