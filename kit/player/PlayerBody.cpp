/*
 * Moves an upright capsule through the level by sweeps instead of forces. Input calls only store
 * wishes; OnPhysicsStep reads them, picks swimming or walking from the water flags, and writes the
 * new foot position. Both ways of moving go through Slide, which is built on Sweep, and both use
 * capsuleHeight, so a stance changes through SetHeight to keep the sweeps and the collider alike.
 * OnLateUpdate runs per frame and only eases the eye height and the lean.
 */
#include "kit/player/PlayerBody.h"

#include <algorithm>
#include <cmath>

#include "kit/core/PhysicsLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace kit {

using engine::kDegToRad;
using engine::Vec3;

namespace {

// The capsule is kept this far from what it touches, so no sweep starts inside a wall.
constexpr float kSkin = 0.02f;
// Each pass deals with one surface, so a corner takes several. Motion left after the last pass is
// dropped.
constexpr int kSlideIterations = 4;
// Below a ceiling's normal.
constexpr float kCeilingNormalY = -0.5f;
// Swimmers float with the eye this far above the surface, and may climb out from there.
constexpr float kFloatEyeAboveSurface = 0.1f;
constexpr float kWaterJumpReach = 0.3f;
// The body swims once the water reaches this share of its height.
constexpr float kSwimDepthShare = 0.6f;

engine::PhysicsWorld* WorldOf(const engine::Component& c) { return engine::PhysicsWorld::Of(c.gameObject().engine()); }

float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

ENGINE_DEFINE_COMPONENT(PlayerBody, engine::Behaviour)

void PlayerBody::Reflect(engine::TypeBuilder<PlayerBody>& t) {
  t.Field("walkSpeed", &PlayerBody::walkSpeed)
      .Field("runSpeed", &PlayerBody::runSpeed)
      .Field("crouchSpeed", &PlayerBody::crouchSpeed)
      .Field("proneSpeed", &PlayerBody::proneSpeed)
      .Field("swimSpeed", &PlayerBody::swimSpeed)
      .Field("jumpSpeed", &PlayerBody::jumpSpeed)
      .Field("airControl", &PlayerBody::airControl)
      .Field("standHeight", &PlayerBody::standHeight)
      .Field("crouchHeight", &PlayerBody::crouchHeight)
      .Field("proneHeight", &PlayerBody::proneHeight)
      .Field("radius", &PlayerBody::radius)
      .Field("eyeBelowTop", &PlayerBody::eyeBelowTop)
      .Field("eyeSpeed", &PlayerBody::eyeSpeed)
      .Field("stepOffset", &PlayerBody::stepOffset)
      .Field("slopeLimit", &PlayerBody::slopeLimit)
      .Field("collisionMask", &PlayerBody::collisionMask)
      .Field("leanObject", &PlayerBody::leanObject)
      .Field("leanDistance", &PlayerBody::leanDistance)
      .Field("leanAngle", &PlayerBody::leanAngle)
      .Field("leanTime", &PlayerBody::leanTime)
      .Field("velocity", &PlayerBody::velocity)
      .Field("capsuleHeight", &PlayerBody::capsuleHeight)
      .Field("grounded", &PlayerBody::grounded)
      .Field("running", &PlayerBody::running)
      .Field("crouched", &PlayerBody::crouched)
      .Field("prone", &PlayerBody::prone)
      .Field("lean", &PlayerBody::lean)
      .Field("inWater", &PlayerBody::inWater)
      .Field("waterLevel", &PlayerBody::waterLevel)
      .Field("swimming", &PlayerBody::swimming)
      .Field("belowWater", &PlayerBody::belowWater)
      .Field("holdingBreath", &PlayerBody::holdingBreath)
      .Field("canWaterJump", &PlayerBody::canWaterJump);
  t.Op("Jump", &PlayerBody::Jump)
      .Op("ToggleCrouch", &PlayerBody::ToggleCrouch)
      .Op("ToggleProne", &PlayerBody::ToggleProne)
      .Op("Teleport", &PlayerBody::Teleport);
}

// The player's own colliders (its layers) are never in its way.
PlayerBody::PlayerBody() : collisionMask(~engine::LayerMask::Of({layers::kPlayer, layers::kPlayerSecond})) {}

// A stance set in the scene is honoured. The eye starts at its final height instead of gliding
// there, and the late update is called at once to place the lean object.
void PlayerBody::OnStart() {
  capsule_ = GetComponent<engine::CapsuleCollider>();
  SetHeight(crouched ? crouchHeight : prone ? proneHeight : standHeight);
  eyeY_ = eyeHeight();
  OnLateUpdate();
}

Vec3 PlayerBody::bottomCentre(Vec3 foot) const {
  float r = std::min(radius, capsuleHeight * 0.5f);
  return foot + Vec3{0, r, 0};
}

Vec3 PlayerBody::topCentre(Vec3 foot, float height) const {
  // The radius shrinks for a low capsule: prone at 0.6 high with radius 0.4 uses 0.3, so both
  // sphere centres meet and the shape is a ball.
  float r = std::min(radius, height * 0.5f);
  return foot + Vec3{0, std::max(height - r, r), 0};
}

// Gives nullopt when the way is free, but also without a physics world or for a distance of zero
// or less.
std::optional<engine::RaycastHit> PlayerBody::Sweep(Vec3 foot, float height, Vec3 direction, float distance,
                                                   engine::SweepMemo* memo) const {
  engine::PhysicsWorld* world = WorldOf(*this);
  if (!world || distance <= 0) return std::nullopt;
  float r = std::min(radius, height * 0.5f);
  return world->SweepCapsule(foot + Vec3{0, r, 0}, topCentre(foot, height), r, direction, distance, collisionMask,
                             engine::QueryTriggerInteraction::Ignore, &gameObject(), memo);
}

// With a limit of 45 degrees the normal's y must reach 0.707: a 30 degree slope has 0.866 and
// holds, a 60 degree one has 0.5 and does not. The small margin keeps rounding from rejecting a
// slope exactly at the limit.
bool PlayerBody::Walkable(float normalY) const { return normalY >= std::cos(slopeLimit * kDegToRad) - 1e-4f; }

Vec3 PlayerBody::Slide(Vec3 foot, Vec3 motion, float* groundNormalY, bool* hitCeiling) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    float length = motion.Length();
    if (length < 1e-6f) break;
    Vec3 dir = motion / length;
    // Looks one skin further than the motion, so the gap is kept even to a wall just past its end.
    auto hit = Sweep(foot, capsuleHeight, dir, length + kSkin);
    if (!hit) {
      foot += motion;
      break;
    }
    // Moving 0.1 towards a wall 0.05 away travels 0.03 and leaves 0.07 over. The floor of zero
    // stops a body already within the skin from being pushed backwards.
    float travel = std::max(hit->distance - kSkin, 0.0f);
    foot += dir * travel;
    Vec3 n = hit->normal;
    if (groundNormalY && n.y > *groundNormalY) *groundNormalY = n.y;
    if (hitCeiling && n.y < kCeilingNormalY) *hitCeiling = true;
    // A fall that lands on ground stops there rather than sliding down it.
    if (groundNormalY && dir.y < 0 && Walkable(n.y)) break;
    Vec3 rest = motion - dir * travel;
    // Takes away the part of the rest that points into the surface. Head-on nothing remains; at a
    // slant the body goes on along the wall.
    motion = rest - n * Vec3::Dot(rest, n);
  }
  return foot;
}

void PlayerBody::SetMoveInput(float right, float forward, bool run) {
  moveRight_ = std::clamp(right, -1.0f, 1.0f);
  moveForward_ = std::clamp(forward, -1.0f, 1.0f);
  runWanted_ = run;
}

float PlayerBody::StanceSpeed() const {
  if (prone) return proneSpeed;
  if (crouched) return crouchSpeed;
  return running ? runSpeed : walkSpeed;
}

Vec3 PlayerBody::WantedVelocity(float speed) const {
  Vec3 f = transform().forward();
  f.y = 0;
  f = f.Normalized();
  // Forward turned a quarter in the ground plane: facing (0, 0, 1) gives right (1, 0, 0).
  Vec3 r{f.z, 0, -f.x};
  Vec3 wish = r * moveRight_ + f * moveForward_;
  // Only longer wishes are cut, so diagonals are no faster than straight moves while a half-pushed
  // stick still gives half speed.
  if (wish.SqrLength() > 1) wish = wish.Normalized();
  return wish * speed;
}

bool PlayerBody::HasRoomFor(float height) const {
  if (height <= capsuleHeight) return true;
  Vec3 foot = transform().position();
  // Sweeps the present capsule up by the height to be gained: from 1.2 to 2 it looks 0.82 ahead,
  // skin included.
  return !Sweep(foot, capsuleHeight, Vec3::Up(), height - capsuleHeight + kSkin);
}

// The centre sits at half the height, so the foot stays in place and the body grows or shrinks
// from the top. capsuleHeight is set even without a collider, because the sweeps depend on it.
void PlayerBody::SetHeight(float height) {
  capsuleHeight = height;
  if (!capsule_) return;
  capsule_->radius = std::min(radius, height * 0.5f);
  capsule_->height = height;
  capsule_->direction = 1;
  capsule_->center = {0, height * 0.5f, 0};
}

// Rising needs room and otherwise leaves the stance as it was; going lower needs no check. A
// swimmer cannot crouch.
void PlayerBody::ToggleCrouch() {
  if (prone) {
    if (HasRoomFor(crouchHeight)) {
      prone = false;
      crouched = true;
      SetHeight(crouchHeight);
    }
  } else if (crouched) {
    if (HasRoomFor(standHeight)) {
      crouched = false;
      SetHeight(standHeight);
    }
  } else if (!swimming) {
    crouched = true;
    SetHeight(crouchHeight);
  }
}

void PlayerBody::ToggleProne() {
  if (prone) {
    if (HasRoomFor(standHeight)) {
      prone = false;
      // Under a ceiling too low for standing, the body settles for a crouch if that fits, and
      // otherwise stays prone.
      SetHeight(standHeight);
    } else if (HasRoomFor(crouchHeight)) {
      prone = false;
      crouched = true;
      SetHeight(crouchHeight);
    }
  } else if (!swimming) {
    crouched = false;
    prone = true;
    SetHeight(proneHeight);
  }
}

void PlayerBody::Teleport(Vec3 position) {
  transform().SetPosition(position);
  velocity = Vec3::Zero();
  grounded = false;
}

void PlayerBody::UpdateWaterFlags() {
  if (!inWater) {
    swimming = belowWater = holdingBreath = canWaterJump = false;
    return;
  }
  float foot = transform().position().y;
  float eye = foot + eyeHeight();
  // Measured against the standing height, not the current one, so a change of stance cannot switch
  // swimming on or off. Standing 2 high, the body swims once water is more than 1.2 above the
  // foot.
  swimming = waterLevel > foot + standHeight * kSwimDepthShare;
  belowWater = eye < waterLevel;
  holdingBreath = belowWater;
  canWaterJump = swimming && eye > waterLevel - kWaterJumpReach;
}

void PlayerBody::OnPhysicsStep() {
  if (!WorldOf(*this)) return;
  float dt = engine::Time::fixedDeltaTime();
  // The flags are worked out before the move to choose how to move, and again after it so that
  // readers see them for the new position.
  UpdateWaterFlags();
  // Swimming is done upright. While there is no room to stand up, the low capsule is kept and this
  // is tried again next step.
  if (swimming && (crouched || prone) && HasRoomFor(standHeight)) {
    crouched = prone = false;
    SetHeight(standHeight);
  }
  if (swimming) {
    StepSwimming(dt);
  } else {
    waterJumping_ = false;
    StepWalking(dt);
  }
  UpdateWaterFlags();
}

void PlayerBody::StepWalking(float dt) {
  running = runWanted_ && !crouched && !prone && moveForward_ > 0;
  Vec3 wanted = WantedVelocity(StanceSpeed());
  if (grounded) {
    velocity.x = wanted.x;
    velocity.z = wanted.z;
  } else {
    // Closes part of the gap to the wanted speed: airControl 2 with steps of 0.02 takes 4 percent
    // each time. The cap at 1 prevents overshooting.
    float k = std::min(1.0f, airControl * dt);
    velocity.x += (wanted.x - velocity.x) * k;
    velocity.z += (wanted.z - velocity.z) * k;
  }
  if (jumpWanted_) {
    // Cleared whether or not the jump succeeds, so a press in mid-air is not saved up for the
    // landing.
    jumpWanted_ = false;
    if (crouched || prone) {
      if (HasRoomFor(standHeight)) {
        crouched = prone = false;
        SetHeight(standHeight);
      }
    } else if (grounded) {
      velocity.y = jumpSpeed;
      grounded = false;
    }
  }
  if (!grounded) velocity.y += WorldOf(*this)->gravity().y * dt;

  Vec3 foot = transform().position();
  Vec3 across{velocity.x * dt, 0, velocity.z * dt};
  if (across.SqrLength() > 0) {
    Vec3 plain = Slide(foot, across, nullptr, nullptr);
    float wantedTravel = across.Length();
    Vec3 planeMove = plain - foot;
    // Sliding along a slope also changes height, and only the ground covered tells whether the way
    // was blocked.
    planeMove.y = 0;
    if (grounded && stepOffset > 0 && planeMove.Length() < wantedTravel * 0.9f) {
      // Blocked: try going over it, as up a stair.
      auto up = Sweep(foot, capsuleHeight, Vec3::Up(), stepOffset + kSkin);
      // A low ceiling limits how far the body is raised.
      float lift = up ? std::max(up->distance - kSkin, 0.0f) : stepOffset;
      Vec3 raised = Slide(foot + Vec3{0, lift, 0}, across, nullptr, nullptr);
      auto down = Sweep(raised, capsuleHeight, -Vec3::Up(), lift + kSkin);
      Vec3 stepMove = raised - foot;
      stepMove.y = 0;
      // The step counts only if it ends on standable ground and gets further than the plain slide;
      // otherwise the slide's result stands.
      if (down && Walkable(down->normal.y) && stepMove.Length() > planeMove.Length() + 1e-4f) {
        plain = raised - Vec3{0, std::max(down->distance - kSkin, 0.0f), 0};
      }
    }
    foot = plain;
  }

  if (grounded && velocity.y <= 0) {
    // Keep to the ground going down slopes and stairs; leave it over an edge.
    auto below = Sweep(foot, capsuleHeight, -Vec3::Up(), stepOffset + kSkin, &ground_);
    if (below && Walkable(below->normal.y)) {
      foot.y -= std::max(below->distance - kSkin, 0.0f);
      velocity.y = 0;
    } else {
      // Falling starts from here: gravity is first added in the next step.
      grounded = false;
    }
  } else {
    // Lower than any unit normal's y, so the first contact replaces it. If nothing is met it
    // stays, and the body does not count as landed.
    float groundY = -2;
    bool ceiling = false;
    foot = Slide(foot, {0, velocity.y * dt, 0}, &groundY, &ceiling);
    if (velocity.y <= 0 && Walkable(groundY)) {
      grounded = true;
      velocity.y = 0;
    }
    // Without this the body would hang under the ceiling until gravity had used up the jump's
    // speed.
    if (ceiling && velocity.y > 0) velocity.y = 0;
  }
  transform().SetPosition(foot);
}

void PlayerBody::StepSwimming(float dt) {
  running = false;
  grounded = false;
  Vec3 wanted = WantedVelocity(swimSpeed);
  velocity.x = wanted.x;
  velocity.z = wanted.z;
  Vec3 foot = transform().position();
  if (jumpWanted_) {
    jumpWanted_ = false;
    if (canWaterJump) {
      velocity.y = jumpSpeed;
      waterJumping_ = true;
    }
  }
  // While a jump out of the water still rises, gravity alone slows it. The pull towards floating
  // height would overwrite the jump speed at once.
  if (waterJumping_ && velocity.y > 0) {
    velocity.y += WorldOf(*this)->gravity().y * dt;
  } else {
    waterJumping_ = false;
    float floatFoot = waterLevel + kFloatEyeAboveSurface - eyeHeight();
    // Speed is twice the distance to the floating position, within swimSpeed. With water at 5 and
    // the eye 1.85 above the foot, the foot aims for 3.25: from 3 it rises at 0.5, from 0 at the
    // full 3.
    velocity.y = std::clamp((floatFoot - foot.y) * 2, -swimSpeed, swimSpeed);
  }
  foot = Slide(foot, velocity * dt, nullptr, nullptr);
  transform().SetPosition(foot);
}

void PlayerBody::OnLateUpdate() {
  float dt = engine::Time::deltaTime();
  // Eases the view through a stance change: 0.8 lower at speed 4 takes 0.2 seconds.
  eyeY_ = MoveTowards(eyeY_, eyeHeight(), eyeSpeed * dt);
  float leanTarget = running ? 0 : std::clamp(leanInput_, -1.0f, 1.0f);
  // The step is a share of a full lean, so 0.25 seconds go from upright to 1. A time of zero snaps
  // there and avoids the division.
  lean = leanTime > 0 ? MoveTowards(lean, leanTarget, dt / leanTime) : leanTarget;
  if (!leanObject) return;
  engine::Transform& t = leanObject->transform();
  t.SetLocalPosition({lean * leanDistance, eyeY_, 0});
  t.SetLocalRotation(engine::Quat::Euler({0, 0, -lean * leanAngle}));
}

}  // namespace kit
