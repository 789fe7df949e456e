#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/JsonValue.h"
#include "platform/core/Ref.h"

namespace engine {

struct OperationInfo;
struct TypeInfo;
class SceneObject;

// One wired call: an operation of a component on the target object (or of the object
// itself: "SetActive"), with its argument.
struct SceneEventCall {
  Ref<SceneObject> target;
  std::string operation;  // "Type.Operation", or a plain name found on the target
  JsonValue argument;
};

// A list of calls configured on the scene, invoked in order. A target destroyed since
// is skipped, as is one that lost its component.
class SceneEvent {
 public:
  std::vector<SceneEventCall> calls;

  void Invoke() const;
  bool empty() const { return calls.empty(); }
  void Add(SceneEventCall call) { calls.push_back(std::move(call)); }

  // Throws FieldError when the operation is not found on the target or the argument
  // does not fit it.
  static void Validate(const SceneEventCall& call);
};

// Runs one named operation on an object: "Type.Operation" or a plain name (searched on
// the object's components in order, then the object's own "SetActive").
// Returns false when nothing by that name is there.
bool InvokeOperation(SceneObject& target, const std::string& operation, const nlohmann::json& argument,
                     ReferenceResolver& refs);

template <>
struct FieldCodec<SceneEvent> {
  static constexpr const char* kKind = "event";
  static void Read(const FieldValue& j, SceneEvent& out, ReferenceResolver& refs);
  static nlohmann::json Write(const SceneEvent& e);
  static void Copy(const SceneEvent& from, SceneEvent& to, const CloneMap& map);
};

}  // namespace engine
