#pragma once

#include <cstdint>
#include <vector>

#include "platform/model/ModelAsset.h"

namespace engine {

// A mesh's far level of detail: the same vertices, fewer triangles. Vertices in one cube
// of `cell` metres of the mesh's own space merge into the first of them, and triangles
// that shrink to a line or a point go. Indices only, so a skinned mesh moved for the
// near level draws its far level from the same moved vertices.
class CoarseMesh {
 public:
  static std::vector<uint32_t> Indices(const ModelMesh& mesh, float cell);
};

}  // namespace engine
