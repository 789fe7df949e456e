#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdSdk.h"

namespace engine {

class AdEventQueue;

// How a shown video ends, as the viewer watched it.
enum class VideoEnding { Rewarded, RewardedTwice, Closed };

// An ad SDK of our own that serves no real ads: loads wait until answered (by a script,
// or by itself after a fetch time when answering on its own), a shown video plays until
// the viewer ends it, and every event goes through the queue to the frame thread.
class SimulatedAdSdk : public AdSdk {
 public:
  explicit SimulatedAdSdk(AdEventQueue& queue);
  ~SimulatedAdSdk() override;

  void Initialize(const std::string& appId) override;
  RewardedVideoAd& RewardedVideo() override;
  std::unique_ptr<AdView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<AdView> CreateInterstitial(const std::string& adUnitId) override;

  // Answers the rewarded-video load in flight; false when none is.
  bool AnswerLoad(bool ok, const std::string& message = {});
  // Ends the video being shown; false when none is.
  bool EndVideo(VideoEnding ending);
  bool showing() const;
  // Loads of the rewarded video since creation.
  int rewardedLoads() const;
  // With a value, each rewarded load succeeds on its own after that many real seconds.
  void AnswerLoadsAfter(std::optional<double> seconds) { autoSeconds_ = seconds; }
  void Tick(double realSeconds);

  const std::string& appId() const { return appId_; }
  bool initialized() const { return initialized_; }
  const std::optional<AdRequest>& lastRewardedRequest() const;
  const std::string& lastRewardedUnit() const;
  // The request and unit of the newest banner and interstitial load.
  const std::optional<AdRequest>& lastViewRequest() const { return lastViewRequest_; }

 private:
  class Video;
  class View;

  AdEventQueue& queue_;
  std::unique_ptr<Video> video_;
  std::string appId_;
  bool initialized_ = false;
  std::optional<double> autoSeconds_;
  std::optional<AdRequest> lastViewRequest_;
};

}  // namespace engine
