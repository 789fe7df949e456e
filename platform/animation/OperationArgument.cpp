#include "platform/animation/OperationArgument.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldCodec<OperationArgument>::Read(const nlohmann::json& j, OperationArgument& out, ReferenceResolver&) {
  out.value = j;
}

nlohmann::json FieldCodec<OperationArgument>::Write(const OperationArgument& a) { return a.value.get(); }

}  // namespace engine
