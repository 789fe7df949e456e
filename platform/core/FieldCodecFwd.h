#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/CloneMap.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FieldError.h"
#include "platform/core/FieldValue.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// What a header needs to declare a field codec for its own type (see FieldCodec.h):
// the template, its base and the JSON type's name, without the JSON library itself.
// A codec's bodies go in the .cpp, which includes <nlohmann/json.hpp>.

std::string DescribeJson(const nlohmann::json& value);

// How a field's type is read from files and scripts, written back, and copied by Clone.
// Specialise for new field types; the default copy is plain assignment.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodecBase {
  static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

}  // namespace engine
