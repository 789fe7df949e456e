#pragma once

#include <memory>

#include "platform/core/FieldCodecFwd.h"
#include "platform/physics/TriangleMesh.h"

namespace engine {

// A mesh field is written as a built-in mesh's name ("Cube") or as
// {"vertices": [[x, y, z], ...], "indices": [0, 1, 2, ...]}. Copies share the data.
template <>
struct FieldCodec<std::shared_ptr<const TriangleMesh>> : FieldCodecBase<std::shared_ptr<const TriangleMesh>> {
  static constexpr const char* kKind = "mesh";
  static void Read(const FieldValue& j, std::shared_ptr<const TriangleMesh>& out, ReferenceResolver& refs);
  static nlohmann::json Write(const std::shared_ptr<const TriangleMesh>& mesh);
};

}  // namespace engine
