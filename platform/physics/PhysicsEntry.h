#pragma once

#include <cstdint>

class btCollisionObject;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// What a Bullet collision object stands for (its user pointer): one standalone collider,
// or a rigid body whose compound shape holds its solid colliders. The filters read the
// flags here, so they never touch components.
struct PhysicsEntry {
  enum class Kind : uint8_t { Collider, Body };

  explicit PhysicsEntry(Kind k) : kind(k) {}
  virtual ~PhysicsEntry() = default;

  Kind kind;
  PhysicsWorld* world = nullptr;
  uint32_t layerBits = 0;     // the layers of its colliders
  uint32_t collidesWith = 0;  // the layers those collide with
  Rigidbody* rigidbody = nullptr;  // the body it moves with, if any
  bool trigger = false;
  bool dynamic = false;  // a body moved by the simulation
  // A simulated body at rest a while, which Bullet holds as scenery until woken.
  bool parked = false;
  bool empty = true;     // nothing to collide with

  static PhysicsEntry* Of(const btCollisionObject* object);
  // The collider behind one side of a contact or hit: a standalone object's own, or the
  // child of a body's compound shape that Bullet names by index.
  static Collider* ColliderAt(const btCollisionObject* object, int index);
};

}  // namespace engine
