/*
 * Plays an ad SDK without any network: a rewarded load stays in flight until AnswerLoad() or a
 * timed Tick() settles it, and a shown video stays up until EndVideo(). One Video holds all the
 * rewarded state, which the outer class reads and changes directly, while each banner or
 * interstitial is a View of its own. State changes at once, but listeners hear of it only through
 * the queue.
 */
#include "platform/ads/SimulatedAdSdk.h"

#include <utility>

#include "platform/ads/AdEventQueue.h"

namespace engine {

// The three flags are independent, so the next video can be loaded while one is still showing;
// Show() then leaves it loaded until the current one ends. Queued calls hold a bare this, so the
// queue must not be delivered once this object is gone.
class SimulatedAdSdk::Video : public RewardedVideoAd {
 public:
  explicit Video(AdEventQueue& queue) : queue_(queue) {}

  void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
    ++loads;
    // A new load gives up the video already loaded and restarts the wait. Two calls in a row get a
    // single answer, though both are counted.
    loaded = false;
    loading = true;
    waited = 0;
    lastRequest = request;
    lastUnit = adUnitId;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    if (!loaded || showing) return;
    loaded = false;
    showing = true;
    queue_.Post([this] { OnAdOpening.Raise(); });
    queue_.Post([this] { OnAdStarted.Raise(); });
  }

  bool Answer(bool ok, const std::string& message) {
    if (!loading) return false;
    loading = false;
    if (ok) {
      loaded = true;
      queue_.Post([this] { OnAdLoaded.Raise(); });
    } else {
      queue_.Post([this, message] { OnAdFailedToLoad.Raise(message); });
    }
    return true;
  }

  bool End(VideoEnding ending) {
    if (!showing) return false;
    showing = false;
    const AdReward reward{"Coins", 100};
    // The reward is posted before the close, so a listener to OnAdClosed already knows whether one
    // was earned. Rewarded posts the 100 Coins once, RewardedTwice posts them twice, and Closed
    // posts only the close.
    if (ending != VideoEnding::Closed) queue_.Post([this, reward] { OnAdRewarded.Raise(reward); });
    if (ending == VideoEnding::RewardedTwice) queue_.Post([this, reward] { OnAdRewarded.Raise(reward); });
    queue_.Post([this] { OnAdClosed.Raise(); });
    return true;
  }

  AdEventQueue& queue_;
  int loads = 0;
  bool loaded = false, loading = false, showing = false;
  double waited = 0;
  std::optional<AdRequest> lastRequest;
  std::string lastUnit;
};

// Banners and interstitials are never shown; their loads succeed on the next frame.
class SimulatedAdSdk::View : public AdView {
 public:
  View(SimulatedAdSdk& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
  ~View() override { *alive_ = false; }

  void LoadAd(const AdRequest& request) override {
    // Recorded even after Destroy(), when no event follows.
    sdk_.lastViewRequest_ = request;
    if (destroyed_) return;
    std::shared_ptr<bool> alive = alive_;
    sdk_.queue_.Post([this, alive] {
      // The caller may delete the View before the queue is delivered. The queued call shares
      // ownership of the flag, so it must test that first and touch members only if it is still
      // true.
      if (*alive && !destroyed_) OnAdLoaded.Raise();
    });
  }
  const std::string& adUnitId() const override { return unit_; }
  void Destroy() override { destroyed_ = true; }

 private:
  SimulatedAdSdk& sdk_;
  std::string unit_;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

SimulatedAdSdk::SimulatedAdSdk(AdEventQueue& queue) : queue_(queue), video_(std::make_unique<Video>(queue)) {}

SimulatedAdSdk::~SimulatedAdSdk() = default;

void SimulatedAdSdk::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

RewardedVideoAd& SimulatedAdSdk::RewardedVideo() { return *video_; }

std::unique_ptr<AdView> SimulatedAdSdk::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
  return std::make_unique<View>(*this, adUnitId);
}

std::unique_ptr<AdView> SimulatedAdSdk::CreateInterstitial(const std::string& adUnitId) {
  return std::make_unique<View>(*this, adUnitId);
}

bool SimulatedAdSdk::AnswerLoad(bool ok, const std::string& message) { return video_->Answer(ok, message); }

bool SimulatedAdSdk::EndVideo(VideoEnding ending) { return video_->End(ending); }

bool SimulatedAdSdk::showing() const { return video_->showing; }

int SimulatedAdSdk::rewardedLoads() const { return video_->loads; }

void SimulatedAdSdk::Tick(double realSeconds) {
  if (!autoSeconds_ || !video_->loading) return;
  video_->waited += realSeconds;
  // With 0.5 s set and ticks of 0.2 s, waited goes 0.2, 0.4, 0.6 and the third tick answers.
  if (video_->waited >= *autoSeconds_) video_->Answer(true, {});
}

const std::optional<AdRequest>& SimulatedAdSdk::lastRewardedRequest() const { return video_->lastRequest; }

const std::string& SimulatedAdSdk::lastRewardedUnit() const { return video_->lastUnit; }

}  // namespace engine
