#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdView.h"
#include "platform/ads/RewardedVideoAd.h"

namespace engine {

// What the game may ask of the rewarded-video ad SDK.
class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void Initialize(const std::string& appId) = 0;
  virtual RewardedVideoAd& RewardedVideo() = 0;
  virtual std::unique_ptr<AdView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<AdView> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace engine
