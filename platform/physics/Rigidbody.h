#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

struct BodyEntry;

// How a push is applied: Force and Acceleration act over the next step (Acceleration
// ignores the mass); Impulse and VelocityChange change the velocity at once
// (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

template <>
struct EnumNames<ForceMode> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

// A simulated body: the solid colliders on its object and below it make its shape.
// After each physics step its pose is written to the transform; moving the transform
// by hand teleports it. A kinematic body is moved by code (MovePosition, or its
// transform) and pushes dynamic bodies without being pushed.
//
// Contacts: trigger and collision messages need a body on at least one side, as in
// other engines, so a code-driven character carries a kinematic body.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  float mass = 1;
  float drag = 0;            // per second, slows the velocity
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  // Slower than both, in m/s and rad/s, for PhysicsWorld::kSecondsToSleep, the body and
  // all that touches it or is jointed to it fall asleep.
  float sleepSpeed = 0.8f;
  float sleepAngularSpeed = 1;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second about the axis
  void SetAngularVelocity(Vec3 w);
  // The velocity of the body's material at a world point.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from position that fades to nothing at radius; upwardsModifier lowers
  // the blast's centre to throw bodies upwards.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Where the body goes on the next step: a kinematic body sweeps there, pushing what is
  // in its way; a dynamic one is placed there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  BodyEntry* Entry() const;  // the world's record, built if it is pending

  BodyEntry* entry_ = nullptr;
  Vec3 velocity_, angularVelocity_;  // kept while the body is out of a world
};

}  // namespace engine
