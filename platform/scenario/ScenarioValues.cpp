/*
 * Compares JSON field values and turns them into text for scripts. Both jobs recurse through lists
 * and take a flag for float fields, whose values are narrowed to float so that the digits a double
 * adds do not count or show.
 */
#include "platform/scenario/ScenarioValues.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Narrowing first gives the shortest digits that read back as the same float: 0.10000000149011612
// becomes "0.1".
std::string ShortestFloat(double v) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
  return std::string(buffer, result.ptr);
}

}  // namespace

bool ScenarioValues::Matches(const nlohmann::json& actual, const nlohmann::json& expected, bool floatField,
                             std::optional<double> tolerance) {
  if (actual.is_number() && expected.is_number()) {
    double a = actual.get<double>();
    double e = expected.get<double>();
    // The bound is inclusive and overrides the field's precision: 10 matches 10.5 with tolerance
    // 0.5.
    if (tolerance) return std::fabs(a - e) <= *tolerance;
    if (floatField) return static_cast<float>(a) == static_cast<float>(e);
    // Integers skip the double comparison, which cannot tell 9007199254740993 from
    // 9007199254740992.
    if (actual.is_number_integer() && expected.is_number_integer()) return actual.get<long long>() == expected.get<long long>();
    return a == e;
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
      if (!Matches(actual[i], expected[i], floatField, tolerance)) return false;
    }
    return true;
  }
  // Numbers inside a JSON object are compared here, without tolerance or float narrowing.
  return actual == expected;
}

std::string ScenarioValues::Describe(const nlohmann::json& value, bool floatField) {
  if (value.is_number_float() && floatField) return ShortestFloat(value.get<double>());
  if (value.is_null()) return "none";
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Describe(value[i], floatField);
    return out + "]";
  }
  // Invalid UTF-8 is replaced, since the default handler would throw while a message is being
  // built.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Only a text at the top level loses its quotes; texts inside a list keep them.
std::string ScenarioValues::Show(const nlohmann::json& value, bool floatField) {
  return value.is_string() ? value.get<std::string>() : Describe(value, floatField);
}

}  // namespace engine
