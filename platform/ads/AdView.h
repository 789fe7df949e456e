#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace engine {

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// A banner or an interstitial: one ad unit loaded with a request; shown by the network.
class AdView {
 public:
  virtual ~AdView() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual const std::string& adUnitId() const = 0;
  // Releases the ad; its events stop.
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace engine
