/*
 * Turns movement and the mind's activity into clips. OnUpdate measures the pace, lets ClipFor
 * choose the looping clip and starts it through restart_, while oneShot_ holds that start back as
 * long as a kick or flinch is playing. OnLateUpdate and OnDamaged keep the hit colliders on the
 * drawn pose, and OnDeath sets dead_, after which the other callbacks leave the model alone.
 */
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
      .Field("hitboxesFollow", &SoldierClips::hitboxesFollow)
      .Field("heldWeapon", &SoldierClips::heldWeapon)
      .Field("current", &SoldierClips::current);
}

void SoldierClips::OnStart() {
  model_ = GetComponent<engine::ModelRenderer>();
  mind_ = GetComponent<EnemyAI>();
  last_ = transform().position();
  // Bursts opened before this point cause no late kick.
  if (mind_) bursts_ = mind_->burstsOpened;
}

std::string SoldierClips::ClipFor(float speed, bool fighting) const {
  if (alwaysReady) return "aim";
  // The faster limit is tested first; at the defaults, 0.04 covered in 0.02 seconds is a pace of
  // 2, which walks.
  if (speed > runFrom) return "run";
  if (speed > walkFrom) return "walk";
  return fighting ? "aim" : "idle";
}

void SoldierClips::OnUpdate() {
  engine::Vec3 now = transform().position();
  float dx = now.x - last_.x, dz = now.z - last_.z;
  // Updated before the early return, so movement during a skipped frame does not show up later as
  // a burst of speed.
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
    restart_ = true;
  }
  if (mind_ && mind_->burstsOpened != bursts_) {
    bursts_ = mind_->burstsOpened;
    // If the kick does not start, a flinch already playing still counts as running.
    oneShot_ = model_->PlayOnce("fire") || oneShot_;
  }
  if (oneShot_ && model_->ClipEnded()) {
    oneShot_ = false;
    restart_ = true;
  }
  // The choice may change several times under a one-shot; only the latest is started when it ends.
  if (restart_ && !oneShot_) {
    restart_ = false;
    model_->loop = true;
    model_->Play(current);
  }
}

void SoldierClips::OnLateUpdate() {
  // After every update of the frame: the clip has moved on, and the colliders follow it
  // before anything next looks for them.
  if (dead_ || !model_ || !hitboxesFollow) return;
  model_->PoseBodiesOnDemand();
}

void SoldierClips::OnDamaged(DamageReceiver&, const DamageInfo&) {
  if (dead_ || !model_) return;
  // As he stood when hit: a fatal hit lets the ragdoll go from there.
  if (hitboxesFollow) model_->PoseBodies();
  if (model_->PlayOnce("hit", hitTime)) oneShot_ = true;
}

void SoldierClips::OnDeath(DamageReceiver&, bool) {
  // Never reset, so the clips stay stopped for good.
  dead_ = true;
  if (engine::SceneObject* weapon = heldWeapon.Get()) weapon->SetActive(false);
}

}  // namespace kit
