/*
 * Loads ads from two sources, an ad SDK and a separate video network, and passes the outcome of
 * rewarded videos to the active scene. OnCreate reads the ids; OnStart initializes the SDK,
 * subscribes the handlers and sends the first requests. Later show calls pick a source, and a
 * reward, skip or not-available result goes through Receiver to a RewardedVideoReceiver. The
 * manager is kept across scene loads, so the receiver is looked up afresh for each result.
 * Callbacks test alive_ before touching the manager.
 */
#include "game/video/AdsManager.h"

#include <array>
#include <cmath>
#include <exception>
#include <sstream>

#include "game/core/SettingKeys.h"
#include "game/video/RewardedVideoReceiver.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdRequestBuilder.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/settings/Settings.h"

namespace game {
namespace {

using engine::Log;

// Compared with the active scene's build index in Receiver, so it has to change if that scene
// moves in the build order.
constexpr int kMissionScene = 5;

constexpr std::array<std::pair<std::string_view, int>, 2> kPriorityNames{{{"Vantor", 0}, {"Admob", 1}}};

// The amount as a general number: 100 prints "100", 2.5 prints "2.5".
std::string GeneralNumber(double amount) {
  std::ostringstream out;
  // The stream's default of 6 digits would print 1234567 as 1.23457e+06; 15 digits print it in
  // full and still show 0.1 as "0.1".
  out.precision(15);
  out << amount;
  return out.str();
}

// A program without its settings file (a unit test) keeps the broker's own values.
std::string SettingOr(std::string_view key, const std::string& fallback) {
  try {
    std::shared_ptr<const engine::Settings> settings = engine::Settings::Current();
    // The fallback is used both when there is no settings object and when looking one up or
    // reading the key throws a standard exception.
    return settings ? settings->GetString(key) : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// Each start-up request on its own: one that throws must not stop the next.
template <class F>
void Guarded(F&& request) {
  // Anything thrown is swallowed without a log line, so a failed request leaves no trace here.
  try {
    request();
  } catch (...) {
  }
}

}  // namespace

ENGINE_DEFINE_COMPONENT(AdsManager, engine::Behaviour)

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
  t.Field("androidAdmobAppId", &AdsManager::androidAdmobAppId)
      .Field("androidAdmobBanner", &AdsManager::androidAdmobBanner)
      .Field("androidAdmobInterstitial", &AdsManager::androidAdmobInterstitial)
      .Field("androidAdmobRewarded", &AdsManager::androidAdmobRewarded)
      .Field("rewardedPlacementId", &AdsManager::rewardedPlacementId)
      .Field("videoPlacementId", &AdsManager::videoPlacementId)
      .Field("androidVantorId", &AdsManager::androidVantorId)
      .Field("appId", &AdsManager::appId)
      .Field("adUnitIdBanner", &AdsManager::adUnitIdBanner)
      .Field("adUnitIdInterstitial", &AdsManager::adUnitIdInterstitial)
      .Field("adUnitIdRewarded", &AdsManager::adUnitIdRewarded)
      .Field("deviceID", &AdsManager::deviceID)
      .Field("check", &AdsManager::check);
  t.Op("ShowRewardedVideoOnPriority", &AdsManager::ShowRewardedVideoOnPriority)
      .Op("ShowAdMobRewardedAd", &AdsManager::ShowAdMobRewardedAd)
      .Op("ShowVantorRewardedAd", &AdsManager::ShowVantorRewardedAd)
      .Op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);
}

AdsManager::AdsManager() = default;

// Ad callbacks may outlive the manager. They hold a weak pointer to this flag and test its value
// too, so a callback that still manages to lock it sees false and does nothing.
AdsManager::~AdsManager() { *alive_ = false; }

// Looked up on each call and null when the engine has no ad networks attached, so callers must
// test the result; network() follows the same rule.
engine::AdSdk* AdsManager::sdk() const {
  const engine::AdNetworks* n = engine::AdNetworks::Of(gameObject().engine());
  return n ? n->sdk : nullptr;
}

engine::VideoNetwork* AdsManager::network() const {
  const engine::AdNetworks* n = engine::AdNetworks::Of(gameObject().engine());
  return n ? n->videoNetwork : nullptr;
}

void AdsManager::OnCreate() {
  instance = this;
  // Must come before SetTestDeviceID, which switches on the device chosen here.
  ReadSettings();
  SetTestDeviceID();
  gameObject().engine().KeepAcrossLoads(gameObject());
}

void AdsManager::ReadSettings() {
  namespace k = settingkeys;
  // A missing settings file selects galaxyE7. An unknown name becomes -1, which matches no case in
  // SetTestDeviceID and so leads to its fallback id.
  const std::string name = SettingOr(k::kAdsDevice, "galaxyE7");
  device = name == "galaxyE7" ? TestingDevice::galaxyE7
           : name == "J7"     ? TestingDevice::J7
           : name == "galaxyTabA" ? TestingDevice::galaxyTabA
                                  : static_cast<TestingDevice>(-1);
  // Each field is its own fallback, so values already set on the component remain when the
  // settings cannot be read.
  androidAdmobAppId = SettingOr(k::kAdsAppId, androidAdmobAppId);
  androidAdmobBanner = SettingOr(k::kAdsBannerUnit, androidAdmobBanner);
  androidAdmobInterstitial = SettingOr(k::kAdsInterstitialUnit, androidAdmobInterstitial);
  androidAdmobRewarded = SettingOr(k::kAdsRewardedUnit, androidAdmobRewarded);
  androidVantorId = SettingOr(k::kAdsNetworkGameId, androidVantorId);
  rewardedPlacementId = SettingOr(k::kAdsRewardedPlacement, rewardedPlacementId);
  videoPlacementId = SettingOr(k::kAdsVideoPlacement, videoPlacementId);
}

void AdsManager::SetTestDeviceID() {
  namespace k = settingkeys;
  switch (device) {
    case TestingDevice::galaxyE7: deviceID = SettingOr(k::kTestDeviceGalaxyE7, ""); return;
    case TestingDevice::J7: deviceID = SettingOr(k::kTestDeviceJ7, ""); return;
    case TestingDevice::galaxyTabA: deviceID = SettingOr(k::kTestDeviceGalaxyTabA, ""); return;
  }
  // Reached only for a device outside the three cases above, since each of them returns.
  deviceID = SettingOr(k::kTestDeviceFallback, "00000000000000000000000000000000");
}

void AdsManager::OnStart() {
  appId = androidAdmobAppId;
  // Without an SDK this block is skipped and rewardBasedVideo is not set here; the methods that
  // use it test it first.
  if (engine::AdSdk* ads = sdk()) {
    ads->Initialize(appId);
    // Only the address of the SDK's object is kept; unlike the banner and interstitial, it is
    // neither created nor destroyed by this class.
    rewardBasedVideo = &ads->RewardedVideo();
    std::weak_ptr<bool> alive = alive_;
    // Wraps a member function so that it runs only while the manager is alive. The generic
    // arguments let one wrapper fit handlers with no parameter and those that take a message.
    auto mine = [this, alive](auto handler) {
      return [this, alive, handler](const auto&... args) {
        if (auto a = alive.lock(); a && *a) (this->*handler)(args...);
      };
    };
    rewardBasedVideo->OnAdLoaded.Subscribe(mine(&AdsManager::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->OnAdFailedToLoad.Subscribe(mine(&AdsManager::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->OnAdOpening.Subscribe(mine(&AdsManager::HandleRewardBasedVideoOpened));
    rewardBasedVideo->OnAdStarted.Subscribe(mine(&AdsManager::HandleRewardBasedVideoStarted));
    // This event delivers one reward object while the handler takes type and amount, so it needs
    // its own lambda with the same alive test.
    rewardBasedVideo->OnAdRewarded.Subscribe([this, alive](const engine::AdReward& reward) {
      if (auto a = alive.lock(); a && *a) HandleRewardBasedVideoRewarded(reward.type, reward.amount);
    });
    rewardBasedVideo->OnAdClosed.Subscribe(mine(&AdsManager::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdLeavingApplication.Subscribe(mine(&AdsManager::HandleRewardBasedVideoLeftApplication));
  }
  // The requests come after the subscriptions above, so an event raised during the rewarded
  // video's first load already finds its handlers.
  Guarded([this] { RequestBanner(); });
  Guarded([this] { RequestInterstitial(); });
  Guarded([this] { RequestVantorAd(); });
  Guarded([this] { RequestRewardBasedVideo(); });
}

// Shared by the banner and the interstitial; the rewarded video uses a plain request without these
// details. deviceID must be set by now, which OnCreate does.
engine::AdRequest AdsManager::CreateAdRequest() const {
  return engine::AdRequestBuilder()
      .AddTestDevice("SIMULATOR")
      .AddTestDevice(deviceID)
      .AddKeyword("game")
      .SetGender(engine::AdGender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

namespace {

// The banner's and the interstitial's events: only logged.
template <class Self>
void SubscribeView(engine::AdView& view, Self* self, std::weak_ptr<bool> alive, void (Self::*loaded)(),
                   void (Self::*failed)(const std::string&), void (Self::*opened)(), void (Self::*closed)(),
                   void (Self::*left)()) {
  // Same guard as in OnStart: the handler is called only while the manager's flag still exists and
  // is true.
  auto call = [self, alive](auto handler) {
    return [self, alive, handler](const auto&... args) {
      if (auto a = alive.lock(); a && *a) (self->*handler)(args...);
    };
  };
  view.OnAdLoaded.Subscribe(call(loaded));
  view.OnAdFailedToLoad.Subscribe(call(failed));
  view.OnAdOpening.Subscribe(call(opened));
  view.OnAdClosed.Subscribe(call(closed));
  view.OnAdLeavingApplication.Subscribe(call(left));
}

}  // namespace

void AdsManager::RequestBanner() {
  adUnitIdBanner = androidAdmobBanner;
  engine::AdSdk* ads = sdk();
  if (!ads) return;
  // The previous banner is destroyed before its replacement is created, so repeated requests do
  // not leave two on screen.
  if (bannerView) bannerView->Destroy();
  bannerView = ads->CreateBanner(adUnitIdBanner, engine::AdSize::SmartBanner, engine::AdPosition::Top);
  // Subscribed before LoadAd, so that even a load that finishes at once is logged.
  SubscribeView(*bannerView, this, alive_, &AdsManager::HandleAdLoaded, &AdsManager::HandleAdFailedToLoad,
                &AdsManager::HandleAdOpened, &AdsManager::HandleAdClosed, &AdsManager::HandleAdLeftApplication);
  bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::RequestInterstitial() {
  adUnitIdInterstitial = androidAdmobInterstitial;
  engine::AdSdk* ads = sdk();
  if (!ads) return;
  // Follows the banner's order: destroy the old one, create, subscribe, then load. The ad is only
  // loaded here, not shown.
  if (interstitial) interstitial->Destroy();
  interstitial = ads->CreateInterstitial(adUnitIdInterstitial);
  SubscribeView(*interstitial, this, alive_, &AdsManager::HandleInterstitialLoaded,
                &AdsManager::HandleInterstitialFailedToLoad, &AdsManager::HandleInterstitialOpened,
                &AdsManager::HandleInterstitialClosed, &AdsManager::HandleInterstitialLeftApplication);
  interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::RequestVantorAd() {
  // Without a network there is nothing to set up; WaitForVantorRewardedAd checks for one again
  // when a video is wanted.
  if (engine::VideoNetwork* n = network()) n->Initialize(androidVantorId, false);
}

void AdsManager::RequestRewardBasedVideo() {
  adUnitIdRewarded = androidAdmobRewarded;
  video_request = engine::AdRequestBuilder().Build();
  // Called at start and again after a failure, a reward or a close, so that another video is being
  // fetched for the next show.
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(video_request, adUnitIdRewarded);
}

// The preferred source is tried first and the other one serves as the substitute when it has
// nothing ready.
void AdsManager::ShowRewardedVideoOnPriority(Priority P) {
  if (P == Priority::Admob) {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
      ShowAdMobRewardedAd();
    } else {
      StartSequence(WaitForVantorRewardedAd());
      // The SDK had no video loaded, so one is requested for a later call while the other
      // network's sequence handles this one.
      RequestRewardBasedVideo();
    }
  } else if (P == Priority::Vantor) {
    engine::VideoNetwork* n = network();
    if (n && n->IsReady(videoPlacementId)) {
      StartSequence(WaitForVantorRewardedAd());
    } else {
      ShowAdMobRewardedAd();
    }
  }
}

void AdsManager::ShowAdMobRewardedAd() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
  } else {
    // Nothing can be shown now: the scene's receiver is told, and a load is started so that a
    // later call may succeed.
    RewardedVideoNotAvailable();
    RequestRewardBasedVideo();
  }
}

void AdsManager::ShowVantorRewardedAd() { StartSequence(WaitForVantorRewardedAd()); }

engine::Sequence AdsManager::WaitForVantorRewardedAd() {
  // No limit: the wait ends only when the placement is ready.
  while (!network() || !network()->IsReady(rewardedPlacementId)) {
    RewardedVideoNotAvailable();
    // Gives control back until the next frame; the network and its placement are then checked
    // again, so one that appears later is picked up.
    co_await engine::NextFrame{};
  }
  std::optional<engine::PlacementContent> content = network()->GetPlacementContent(rewardedPlacementId);
  // A ready placement may still have no showable content; the sequence then ends without showing
  // anything or calling the receiver.
  if (!content || !content->showable) co_return;
  std::weak_ptr<bool> alive = alive_;
  // The result arrives after this sequence has ended, possibly after the manager is gone, so the
  // callback carries the weak flag.
  network()->Show(rewardedPlacementId, [this, alive](engine::ShowResult result) {
    if (auto a = alive.lock(); a && *a) HandleShowResultVantor(result);
  });
}

void AdsManager::HandleShowResultVantor(engine::ShowResult result) {
  // A finished video earns the reward and a skipped one is reported to the receiver, while a
  // failure is only logged.
  switch (result) {
    case engine::ShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      return;
    case engine::ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      UserSkippedRewardedVideoAd();
      return;
    case engine::ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      GiveRewardedVideoRewardOnSuccessfullyComplete();
      return;
  }
}

void AdsManager::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoOpened() {
  Log::Info("HandleRewardBasedVideoOpened event received");
  // Opening a video re-arms the reward, so each showing can pay once.
  check = false;
}

void AdsManager::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  Log::Info("HandleRewardBasedVideoRewarded event received for " + GeneralNumber(amount) + " " + type);
  // A second reward event within the same showing is logged but pays nothing. The flag is set
  // before the reward is given, so an event raised while paying is stopped as well.
  if (check) return;
  check = true;
  GiveRewardedVideoRewardOnSuccessfullyComplete();
  RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoClosed() {
  Log::Info("HandleRewardBasedVideoClosed event received");
  // A video closed without a reward also gets here, so loading the next one does not depend on the
  // reward event.
  RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::HandleAdLoaded() { Log::Info("HandleAdLoaded event received"); }
void AdsManager::HandleAdFailedToLoad(const std::string& message) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }
void AdsManager::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }
void AdsManager::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }
void AdsManager::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received"); }
void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsManager::HandleInterstitialOpened() { Log::Info("HandleInterstitialOpened event received"); }
void AdsManager::HandleInterstitialClosed() { Log::Info("HandleInterstitialClosed event received"); }
void AdsManager::HandleInterstitialLeftApplication() {
  Log::Info("HandleInterstitialLeftApplication event received");
}

namespace {

// The first live receiver of the role the active scene asks for, or none.
RewardedVideoReceiver* Receiver(engine::Engine& engine) {
  // Build index 5 asks for the Mission role and any other scene for Garage. If several receivers
  // share the role, the first one found gets the call.
  const auto role = engine.scenes().GetActiveScene().buildIndex() == kMissionScene
                        ? RewardedVideoReceiver::Role::Mission
                        : RewardedVideoReceiver::Role::Garage;
  for (RewardedVideoReceiver* r : engine.FindObjectsOfType<RewardedVideoReceiver>()) {
    if (r->videoRole() == role) return r;
  }
  return nullptr;
}

}  // namespace

void AdsManager::GiveRewardedVideoRewardOnSuccessfullyComplete() {
  // With no matching receiver in the loaded scenes the call does nothing; the two methods below
  // behave the same way.
  if (RewardedVideoReceiver* r = Receiver(gameObject().engine())) r->GiveRewardedVideoReward();
}

void AdsManager::RewardedVideoNotAvailable() {
  if (RewardedVideoReceiver* r = Receiver(gameObject().engine())) r->VideoNotAvailable();
}

void AdsManager::UserSkippedRewardedVideoAd() {
  if (RewardedVideoReceiver* r = Receiver(gameObject().engine())) r->RewardedVideoSkipped();
}

}  // namespace game

// Defined outside game because it specializes an engine template. The returned span points into a
// constant array that lives as long as the program, so callers may keep it.
std::span<const std::pair<std::string_view, int>> engine::EnumNames<game::AdsManager::Priority>::Get() {
  return game::kPriorityNames;
}
