#pragma once

#include <array>
#include <cstring>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderEntry;

// A shape on a scene object. It follows its object's transform; its layer is the
// object's layer. A solid collider under a rigid body (on the body's object or below
// it) moves with that body; any other is static, and a trigger reports what enters
// and leaves it instead of pushing back. Joins its engine's physics world while enabled
// and active.
class Collider : public Component {
  ENGINE_COMPONENT(Collider)
 public:
  bool isTrigger = false;
  Vec3 center;  // in the object's local space

  // The nearest enabled body on this object or above it.
  Rigidbody* attachedRigidbody() const;

  // What the current Bullet shape was built from: when it changes, the world rebuilds.
  struct ShapeKey {
    std::array<float, 4> values{};
    const void* data = nullptr;
    // By bits: a NaN size is the same size at the next step, not a new shape each time.
    bool operator==(const ShapeKey& o) const {
      return data == o.data && std::memcmp(values.data(), o.values.data(), sizeof values) == 0;
    }
  };
  virtual ShapeKey shapeKey() const = 0;
  // The shape at the given world scale, centred on the collider's origin; nullptr when
  // there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const = 0;
  // Static triangle meshes never join a body's compound shape.
  virtual bool isStaticOnly() const { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Tells the world at once that the shape changed (it also notices at the next step).
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  ColliderEntry* entry_ = nullptr;  // set while the world holds it
};

}  // namespace engine
