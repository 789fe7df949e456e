#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdReward.h"

namespace engine {

// The ad SDK's one shared rewarded-video object: load, ask whether loaded, show.
// Its events come on the frame thread after the call that caused them.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; does nothing when none is loaded.
  virtual void Show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  // the network's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<AdReward> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace engine
