/*
 * Makes Bullet triangle shapes out of a shared, immutable mesh. SetMesh checks and stores the mesh
 * and reports the change; CreateShape later wraps the stored mesh without copying its vertices.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/TriangleMeshCodec.h"

namespace engine {
namespace {

static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vec3) == 3 * sizeof(float),
              "vertices are handed to Bullet as they are");

// Bullet reads the triangles in place, so the shape keeps the mesh alive.
struct MeshData {
  // Needs at least one vertex, for front() to be valid. The casts only satisfy Bullet's non-const
  // parameters.
  explicit MeshData(std::shared_ptr<const TriangleMesh> m)
      : mesh(std::move(m)),
        arrays(static_cast<int>(mesh->triangleCount()), const_cast<int*>(mesh->indices.data()), 3 * sizeof(int),
               static_cast<int>(mesh->vertices.size()), const_cast<float*>(&mesh->vertices.front().x), sizeof(Vec3)) {}
  std::shared_ptr<const TriangleMesh> mesh;
  btTriangleIndexVertexArray arrays;
};

// MeshData comes first among the bases so that `arrays` exists before the Bullet shape, whose
// constructor reads the triangles to build its tree, and outlives it. As a member it would be
// built too late.
class MeshShape final : MeshData, public btBvhTriangleMeshShape {
 public:
  explicit MeshShape(std::shared_ptr<const TriangleMesh> mesh)
      : MeshData(std::move(mesh)), btBvhTriangleMeshShape(&arrays, true) {}
};

}  // namespace

ENGINE_DEFINE_COMPONENT(MeshCollider, Collider)

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  using MeshPtr = std::shared_ptr<const TriangleMesh>;
  t.Property<MeshPtr>(
      "mesh", [](const MeshCollider& c) { return c.mesh(); }, [](MeshCollider& c, MeshPtr m) { c.SetMesh(std::move(m)); });
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  if (mesh) {
    if (std::string problem = mesh->Problem(); !problem.empty()) {
      Log::Error("MeshCollider on \"" + gameObject().Path() + "\" refused its mesh: " + problem);
      // A refused mesh also replaces the one held before, leaving the collider without any.
      mesh = nullptr;
    }
  }
  if (mesh == mesh_) return;
  mesh_ = std::move(mesh);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) const {
  // A null shape makes the world treat the collider as empty.
  if (!mesh_) return nullptr;
  auto shape = std::make_unique<MeshShape>(mesh_);
  // The scale is kept with this shape and the vertices stay as they are, so colliders of different
  // scale can share one mesh.
  shape->setLocalScaling(ToBt(scale));
  return shape;
}

}  // namespace engine
