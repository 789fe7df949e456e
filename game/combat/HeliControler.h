#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vec3.h"

namespace engine {
class Rigidbody;
}

namespace kit {
class ExplosiveProp;
class PlayerBody;
}  // namespace kit

namespace game {

class NPCAttackHeli;

// An enemy gunship's flight: it follows its waypoints, which hang on a holder kept on
// the player, spins its rotors, and has its gunner fire while it is inside its firing
// band and facing the player. Its body is an explosive prop; the wreck is the game's
// addition to the prop's detonation (OnBodyExploding, Wreck).
class HeliControler : public engine::Behaviour {
  ENGINE_COMPONENT(HeliControler)
 public:
  engine::Ref<engine::SceneObject> playerObj;
  engine::Ref<engine::SceneObject> playerTransform;
  engine::Ref<kit::PlayerBody> FPSWalker;
  engine::Vec3 lastVisibleTargetPosition;
  float targetEyeHeight = 0;
  engine::Ref<engine::SceneObject> target;
  int searchMask = 0;
  engine::Ref<NPCAttackHeli> attackHeli;
  float eyeHeight = 1.8f;
  float startFireRadiousMax = 0;
  float startFireRadiousMin = 0;
  engine::Ref<engine::SceneObject> topRotor;
  engine::Ref<engine::SceneObject> backRotor;
  float rotationSpeed = 500;
  bool isDestroyed = false;
  bool startFire = false;
  bool dirTowardsTarget = false;
  bool notMoving = false;
  engine::Ref<engine::SceneObject> waypointsHoder;
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  float waypointRadius = 1.5f;
  float damping = 0.1f;
  bool loop = false;
  float speed = 1.5f;
  bool faceHeading = true;
  engine::Vec3 currentHeading;
  engine::Vec3 targetHeading;
  engine::Vec3 targetHeadingRotation;
  engine::Vec3 currentHeadingRotation;
  int targetwaypoint = 0;
  bool useRigidbody = false;
  engine::Ref<engine::Rigidbody> rigidmember;

  void OnCreate() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  // The game's additions to a helicopter body's detonation: before the blast, the
  // helicopter stops and a replacement is asked for while more are needed; after it,
  // counted once, the burning wreck takes the body's place.
  static bool OnBodyExploding(kit::ExplosiveProp& body);
  static engine::Sequence Wreck(kit::ExplosiveProp& body);

 private:
  bool Idle() const;
};

}  // namespace game
