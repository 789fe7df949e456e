#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SweepMemo.h"

namespace engine {
class CapsuleCollider;
}

namespace kit {

// The player's body: an upright capsule moved by sweeping it through the level, so it
// walks, runs, slides along walls, steps up low ledges, jumps, falls, crouches, goes
// prone and swims. The object's position is at the capsule's foot; the capsule
// collider on the object is resized with the stance. The lean object (which carries the
// camera) rides at eye height and leans left and right.
//
// Water: a water zone sets `inWater` and `waterLevel` (the surface height) while the
// body is in it; the body works out the other water flags each step.
class PlayerBody : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerBody)
 public:
  float walkSpeed = 4;
  float runSpeed = 7;
  float crouchSpeed = 2;
  float proneSpeed = 1;
  float swimSpeed = 3;
  float jumpSpeed = 5;
  // Share of the wanted horizontal speed taken on per second while in the air.
  float airControl = 2;
  float standHeight = 2;
  float crouchHeight = 1.2f;
  float proneHeight = 0.6f;
  float radius = 0.4f;
  // The eye is this far below the top of the capsule.
  float eyeBelowTop = 0.15f;
  // Metres per second the eye moves towards its height when the stance changes.
  float eyeSpeed = 4;
  float stepOffset = 0.3f;
  // Steepest ground the body stands on, degrees.
  float slopeLimit = 45;
  // Layers the capsule collides with.
  int collisionMask = 0;
  engine::Ref<engine::SceneObject> leanObject;
  float leanDistance = 0.45f;
  float leanAngle = 12;
  // Time to lean all the way, seconds.
  float leanTime = 0.25f;

  // State.
  engine::Vec3 velocity;
  float capsuleHeight = 2;
  bool grounded = false;
  bool running = false;
  bool crouched = false;
  bool prone = false;
  // -1 leaning left, 1 right.
  float lean = 0;

  bool inWater = false;
  float waterLevel = 0;
  bool swimming = false;
  bool belowWater = false;
  bool holdingBreath = false;
  bool canWaterJump = false;

  PlayerBody();

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

  // What the controls want, read at each physics step until changed.
  void SetMoveInput(float right, float forward, bool run);
  void SetLeanInput(float direction) { leanInput_ = direction; }
  // Jumps at the next step if it can (from water near the surface too); from a crouch
  // or prone it stands up instead.
  void Jump() { jumpWanted_ = true; }
  void ToggleCrouch();
  void ToggleProne();
  // Moves at once, keeping nothing of the motion.
  void Teleport(engine::Vec3 position);

  float eyeHeight() const { return capsuleHeight - eyeBelowTop; }
  // The capsule's sphere centres at a foot position.
  engine::Vec3 bottomCentre(engine::Vec3 foot) const;
  engine::Vec3 topCentre(engine::Vec3 foot, float height) const;

 private:
  std::optional<engine::RaycastHit> Sweep(engine::Vec3 foot, float height, engine::Vec3 direction, float distance,
                                          engine::SweepMemo* memo = nullptr) const;
  // The foot moved by `motion`, sliding along what it meets; notes the steepest-up normal
  // met and whether a ceiling was.
  engine::Vec3 Slide(engine::Vec3 foot, engine::Vec3 motion, float* groundNormalY, bool* hitCeiling) const;
  bool HasRoomFor(float height) const;
  void SetHeight(float height);
  void StepWalking(float dt);
  void StepSwimming(float dt);
  void UpdateWaterFlags();
  engine::Vec3 WantedVelocity(float speed) const;
  float StanceSpeed() const;
  bool Walkable(float normalY) const;

  engine::CapsuleCollider* capsule_ = nullptr;
  float moveRight_ = 0;
  float moveForward_ = 0;
  bool runWanted_ = false;
  float leanInput_ = 0;
  bool jumpWanted_ = false;
  bool waterJumping_ = false;
  float eyeY_ = 0;
  // The look for ground below, asked every step: standing still, the same answer.
  engine::SweepMemo ground_;
};

}  // namespace kit
