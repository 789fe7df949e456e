#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"

namespace engine {

// An operation's argument as written in a file: any value, checked against the
// operation when it is called.
struct OperationArgument {
  nlohmann::json value;
  bool operator==(const OperationArgument&) const = default;
};

template <>
struct FieldCodec<OperationArgument> : FieldCodecBase<OperationArgument> {
  static constexpr const char* kKind = "any";
  static void Read(const nlohmann::json& j, OperationArgument& out, ReferenceResolver&) { out.value = j; }
  static nlohmann::json Write(const OperationArgument& a) { return a.value; }
};

}  // namespace engine
