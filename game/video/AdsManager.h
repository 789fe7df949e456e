#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {
class AdSdk;
class AdView;
class RewardedVideoAd;
class VideoNetwork;
enum class ShowResult;
}  // namespace engine

namespace game {

// The rewarded-video broker: one per launch, kept across scene loads. It starts both
// ad networks, keeps a first-network rewarded video loaded, shows a video from the
// network a screen prefers and reports the outcome to the screen of the scene active
// when the outcome arrives. It never grants anything itself.
class AdsManager : public engine::Behaviour {
  ENGINE_COMPONENT(AdsManager)
 public:
  enum class Priority { Vantor = 0, Admob = 1 };
  enum class TestingDevice { galaxyE7 = 0, J7 = 1, galaxyTabA = 2 };

  // The most recently created broker; reads empty once it is gone.
  static inline engine::Ref<AdsManager> instance;

  std::unique_ptr<engine::AdView> bannerView;
  std::unique_ptr<engine::AdView> interstitial;
  engine::RewardedVideoAd* rewardBasedVideo = nullptr;
  engine::AdRequest video_request;
  // A name the settings give that is none of the three reads as no device: the placeholder.
  TestingDevice device = TestingDevice::galaxyE7;
  std::string androidAdmobAppId, androidAdmobBanner, androidAdmobInterstitial, androidAdmobRewarded;
  std::string rewardedPlacementId = "rewardedVideo";
  std::string videoPlacementId = "video";
  std::string androidVantorId;
  std::string appId, adUnitIdBanner, adUnitIdInterstitial, adUnitIdRewarded;
  std::string deviceID;
  bool check = false;

  AdsManager();
  ~AdsManager() override;

  void OnCreate() override;
  void OnStart() override;

  void ShowRewardedVideoOnPriority(Priority P);
  void ShowAdMobRewardedAd();
  void ShowVantorRewardedAd();
  void RequestRewardBasedVideo();
  void RequestBanner();
  void RequestInterstitial();
  void RequestVantorAd();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

 private:
  void ReadSettings();
  void SetTestDeviceID();
  engine::AdRequest CreateAdRequest() const;
  engine::Sequence WaitForVantorRewardedAd();
  void HandleShowResultVantor(engine::ShowResult result);
  void GiveRewardedVideoRewardOnSuccessfullyComplete();
  void RewardedVideoNotAvailable();
  void UserSkippedRewardedVideoAd();

  engine::AdSdk* sdk() const;
  engine::VideoNetwork* network() const;
  // Handlers subscribed to the networks, which outlive the broker, check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

template <>
struct engine::EnumNames<game::AdsManager::Priority> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
