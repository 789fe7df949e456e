/*
 * Reads and writes a Vec2 as an array of two numbers; any other shape throws a FieldError before
 * the output is touched.
 */
#include "platform/ui/Vec2.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldCodec<Vec2>::Read(const FieldValue& j, Vec2& out, ReferenceResolver&) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw FieldError("expected two numbers [x, y], found " + j.Describe());
  out = {static_cast<float>(j[0].number()), static_cast<float>(j[1].number())};
}

nlohmann::json FieldCodec<Vec2>::Write(const Vec2& v) { return {v.x, v.y}; }

}  // namespace engine
