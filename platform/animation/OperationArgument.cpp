/*
 * Keeps an operation's argument as JSON of whatever kind was found and writes the same JSON back.
 */
#include "platform/animation/OperationArgument.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldCodec<OperationArgument>::Read(const FieldValue& j, OperationArgument& out, ReferenceResolver&) {
  out.value = j.ToJson();
}

nlohmann::json FieldCodec<OperationArgument>::Write(const OperationArgument& a) { return a.value.get(); }

}  // namespace engine
