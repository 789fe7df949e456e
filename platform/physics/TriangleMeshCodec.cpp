/*
 * Turns a mesh field into a shared mesh and back. Read takes null, a built-in name or an object
 * with both arrays, and throws FieldError for other input or for a mesh that Problem rejects.
 * Write picks the form that Read will turn back into an equal mesh.
 */
#include "platform/physics/TriangleMeshCodec.h"

#include "platform/core/FieldCodec.h"

namespace engine {

void FieldCodec<std::shared_ptr<const TriangleMesh>>::Read(const FieldValue& j,
                                                            std::shared_ptr<const TriangleMesh>& out,
                                                            ReferenceResolver& refs) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (j.is_string()) {
    std::string name(j.text());
    out = TriangleMesh::Primitive(name);
    if (!out) throw FieldError("no built-in mesh is called \"" + name + "\" (there are " + TriangleMesh::PrimitiveNames() + ")");
    return;
  }
  if (!j.is_object() || !j.contains("vertices") || !j.contains("indices")) {
    throw FieldError("expected a built-in mesh's name or {\"vertices\": [...], \"indices\": [...]}, found " +
                     j.Describe());
  }
  auto mesh = std::make_shared<TriangleMesh>();
  FieldCodec<std::vector<Vec3>>::Read(*j.find("vertices"), mesh->vertices, refs);
  FieldCodec<std::vector<int>>::Read(*j.find("indices"), mesh->indices, refs);
  // Checked before out is set, so bad arrays leave the field's earlier mesh in place.
  if (std::string problem = mesh->Problem(); !problem.empty()) throw FieldError(problem);
  out = std::move(mesh);
}

nlohmann::json FieldCodec<std::shared_ptr<const TriangleMesh>>::Write(const std::shared_ptr<const TriangleMesh>& mesh) {
  if (!mesh) return nullptr;
  // Compares pointers, not just names: a custom mesh that is named "Cube" is written out in full,
  // so its own vertices are kept.
  if (!mesh->name.empty() && TriangleMesh::Primitive(mesh->name) == mesh) return mesh->name;
  return {{"vertices", FieldCodec<std::vector<Vec3>>::Write(mesh->vertices)},
          {"indices", FieldCodec<std::vector<int>>::Write(mesh->indices)}};
}

}  // namespace engine
