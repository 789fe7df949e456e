#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const AdDate&) const = default;
};

// What one ad load asks for, as the request builder made it.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirected;
  std::map<std::string, std::string> extras;

  bool IsTestDevice(const std::string& id) const;
};

}  // namespace engine
