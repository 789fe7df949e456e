#pragma once

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/JsonValue.h"

namespace engine {

// An operation's argument as written in a file: any value, checked against the
// operation when it is called.
struct OperationArgument {
  JsonValue value;
  bool operator==(const OperationArgument&) const = default;
};

template <>
struct FieldCodec<OperationArgument> : FieldCodecBase<OperationArgument> {
  static constexpr const char* kKind = "any";
  static void Read(const FieldValue& j, OperationArgument& out, ReferenceResolver&);
  static nlohmann::json Write(const OperationArgument& a);
};

}  // namespace engine
