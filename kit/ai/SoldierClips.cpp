#include "kit/ai/SoldierClips.h"

#include <algorithm>
#include <cmath>

#include "kit/ai/EnemyAI.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Angles.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Camera.h"

namespace kit {

namespace {

// Round a standing man, from his feet: the middle of him and how far he reaches.
constexpr float kMiddle = 0.9f;
constexpr float kRadius = 1.0f;
// Degrees beyond the view's edge, for a view that turns between two frames.
constexpr float kViewMargin = 15;

// Half the angle across a view's diagonal. The same for every soldier of a frame, so it
// is worked out again only when the view's lens changes.
float HalfDiagonalDegrees(float fieldOfView, float aspect) {
  static float lastFieldOfView = -1, lastAspect = -1, half = 0;
  if (fieldOfView != lastFieldOfView || aspect != lastAspect) {
    lastFieldOfView = fieldOfView;
    lastAspect = aspect;
    float halfHeight = std::tan(fieldOfView * 0.5f * engine::kDegToRad);
    half = std::atan(halfHeight * std::sqrt(1 + aspect * aspect)) * engine::kRadToDeg;
  }
  return half;
}

}  // namespace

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
    restart_ = true;
  }
  if (mind_ && mind_->burstsOpened != bursts_) {
    bursts_ = mind_->burstsOpened;
    oneShot_ = model_->PlayOnce("fire") || oneShot_;
  }
  if (oneShot_ && model_->ClipEnded()) {
    oneShot_ = false;
    restart_ = true;
  }
  if (restart_ && !oneShot_) {
    restart_ = false;
    model_->loop = true;
    model_->Play(current);
  }
}

void SoldierClips::OnLateUpdate() {
  // After every update of the frame, so the colliders stand as the frame is drawn.
  if (dead_ || !model_ || !hitboxesFollow || !InSomeonesSights()) return;
  model_->PoseBodies();
}

bool SoldierClips::InSomeonesSights() const {
  const engine::Camera* eye = engine::Camera::main();
  if (!eye) return true;
  const engine::Transform& view = eye->transform();
  engine::Vec3 to = transform().position() + engine::Vec3{0, kMiddle, 0} - view.position();
  float distance = to.Length();
  if (distance <= kRadius) return true;
  if (distance > eye->farClipPlane + kRadius) return false;
  // Half the view's diagonal, his own half-width seen from there, and the margin.
  float half = HalfDiagonalDegrees(eye->fieldOfView, std::max(eye->aspect(), 1.0f));
  float widen = std::asin(kRadius / distance) * engine::kRadToDeg;
  float cone = half + widen + kViewMargin;
  if (cone >= 180) return true;
  return engine::Vec3::Dot(to, view.forward()) >= distance * std::cos(cone * engine::kDegToRad);
}

void SoldierClips::OnDamaged(DamageReceiver&, const DamageInfo&) {
  if (!dead_ && model_ && model_->PlayOnce("hit", hitTime)) oneShot_ = true;
}

void SoldierClips::OnDeath(DamageReceiver&, bool) {
  dead_ = true;
  if (engine::SceneObject* weapon = heldWeapon.Get()) weapon->SetActive(false);
}

}  // namespace kit
