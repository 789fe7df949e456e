#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

namespace engine {

// Static triangle geometry (ground, walls). It follows its transform like any static
// collider; under a rigid body it still takes no part in the body's dynamics.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  // A mesh with a problem is refused with a logged error and collides with nothing.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

  ShapeKey shapeKey() const override { return {{}, mesh_.get()}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
  bool isStaticOnly() const override { return true; }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
