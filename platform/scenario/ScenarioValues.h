#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Comparing and showing field values as scripts write them.
class ScenarioValues {
 public:
  // Numbers within the tolerance, or (without one) equal at the field's precision:
  // a float field holding 0.1f matches 0.1. Everything else must be equal.
  static bool Matches(const nlohmann::json& actual, const nlohmann::json& expected, bool floatField,
                      std::optional<double> tolerance);
  // For messages: texts in quotes with escapes, floats in their shortest form.
  static std::string Describe(const nlohmann::json& value, bool floatField);
  // For printing: texts as they are.
  static std::string Show(const nlohmann::json& value, bool floatField);
};

}  // namespace engine
