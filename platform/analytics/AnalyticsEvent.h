#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  int64_t value = 0;
  bool operator==(const AnalyticsParameter&) const = default;
};

// One named event with its integer parameters, in the order they were given.
struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  std::optional<int64_t> Parameter(std::string_view parameterName) const {
    for (const AnalyticsParameter& p : parameters) {
      if (p.name == parameterName) return p.value;
    }
    return std::nullopt;
  }
  bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
