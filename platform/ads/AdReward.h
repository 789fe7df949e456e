#pragma once

#include <string>

namespace engine {

// What a rewarded video grants, as the ad network's reward event reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

}  // namespace engine
