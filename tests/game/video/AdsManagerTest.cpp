/*
 * Runs AdsManager against simulated ad networks and checks which screen hears of a reward, a skip
 * or a missing video, and how many rewarded loads the first network was asked for. Start puts the
 * broker in the kept scene, loads a scene whose loader creates one Screen, and runs a frame so
 * that the start-up requests are made before a test acts. A test then feeds one of the simulated
 * networks an outcome and usually runs a frame before looking. Results are read from the static
 * Screen::heard, the captured log and the running count rewardedLoads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/video/AdsManager.h"
#include "game/video/RewardedVideoReceiver.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileReader.h"
#include "platform/core/TypeRegistry.h"

namespace videotest {

// A screen that writes down what the broker tells it, as "Mission:Reward" and the like.
class Screen : public engine::Behaviour, public game::RewardedVideoReceiver {
  ENGINE_COMPONENT(Screen)
 public:
  // Shared by all screens, because the loader creates them and the tests hold no pointer to one.
  // It outlives scenes and tests, so SetUp has to empty it.
  static inline std::vector<std::string> heard;
  Role role = Role::Garage;

  Role videoRole() const override { return role; }
  void GiveRewardedVideoReward() override { Note("Reward"); }
  void VideoNotAvailable() override { Note("NotAvailable"); }
  void RewardedVideoSkipped() override { Note("Skipped"); }

 private:
  // Any role but Mission is written down as "Garage:".
  void Note(const char* what) { heard.push_back(std::string(role == Role::Mission ? "Mission:" : "Garage:") + what); }
};

ENGINE_DEFINE_COMPONENT(Screen, engine::Behaviour)
void Screen::Reflect(engine::TypeBuilder<Screen>&) {}

}  // namespace videotest

namespace {

using game::AdsManager;
using videotest::Screen;
using Role = game::RewardedVideoReceiver::Role;

// Scene "garage" (build index 4) holds a garage screen, "mission" (5) a mission screen.
class ScreenLoader : public engine::SceneFileReader {
 public:
  // Any path but "mission" gives a garage screen, so build indexes 0 to 3 would load one as well.
  void Build(const std::string& path, engine::Scene& scene, engine::Engine& engine) override {
    engine::SceneObject& o = engine.CreateObjectIn(scene, path, nullptr);
    o.AddComponent<Screen>()->role = path == "mission" ? Role::Mission : Role::Garage;
  }
};

// An SDK whose banner cannot be made.
class BrokenBannerSdk : public engine::SimulatedAdSdk {
 public:
  using SimulatedAdSdk::SimulatedAdSdk;
  // Throws instead of returning null, so the broker's start-up has to survive an exception halfway
  // through its requests.
  std::unique_ptr<engine::AdView> CreateBanner(const std::string&, engine::AdSize, engine::AdPosition) override {
    throw std::runtime_error("no banner");
  }
};

class Broker : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::heard.clear();
    std::vector<engine::BuildEntry> list;
    // Six entries make indexes 4 and 5 valid. The second field is the path that
    // ScreenLoader::Build compares with "mission".
    for (int i = 0; i < 6; ++i) {
      list.push_back({"scene" + std::to_string(i), i == 5 ? "mission" : "garage"});
    }
    engine.scenes().SetLoader(&loader);
    engine.scenes().SetBuildList(list);
    // The sink captures this fixture, so TearDown must remove it before the log vector goes away.
    logSink = engine::Log::AddSink([this](const engine::LogLine& line) { log.push_back(line.text); });
  }
  void TearDown() override { engine::Log::RemoveSink(logSink); }

  // The broker goes into the kept scene before the numbered scene is loaded, so a later
  // LoadSceneNow replaces the screen but leaves the broker running.
  AdsManager& Start(int scene = 4) {
    engine::SceneObject& o = engine.CreateObjectIn(engine.scenes().KeptScene(), "AdsManager", nullptr);
    AdsManager& broker = *o.AddComponent<AdsManager>();
    engine.scenes().LoadSceneNow(scene);
    Frame();
    return broker;
  }
  void Frame(int n = 1) { engine.RunFrames(n, 1.0 / 60); }
  // ASSERT_TRUE needs a void function and, when it fails, leaves only this helper and not the test
  // that called it. The frame gives the broker the answer before a video is asked for.
  void LoadVideo() {
    ASSERT_TRUE(ads.sdk().AnswerLoad(true));
    Frame();
  }
  // Compares whole lines, so a text that is only part of a logged line does not count.
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Must be declared before ads, which is constructed from it.
  engine::Engine engine;
  ScreenLoader loader;
  engine::SimulatedAdNetworks ads{engine};
  std::vector<std::string> log;
  int logSink = 0;
};

using Heard = std::vector<std::string>;

TEST_F(Broker, StartsBothNetworksAndAsksOnceForEachAdAndAVideo) {
  AdsManager& broker = Start();
  EXPECT_EQ(AdsManager::instance.Get(), &broker);
  EXPECT_TRUE(ads.sdk().initialized());
  EXPECT_TRUE(ads.videoNetwork().initialized());
  EXPECT_FALSE(ads.videoNetwork().testMode());
  // This one start-up load is the base for the counts in the other tests: each expected number
  // there is 1 plus what the test itself causes.
  EXPECT_EQ(ads.sdk().rewardedLoads(), 1);
  EXPECT_TRUE(broker.bannerView && broker.interstitial);
  EXPECT_TRUE(Logged("HandleAdLoaded event received"));
  EXPECT_TRUE(Logged("HandleInterstitialLoaded event received"));

  // The standard request for banner and interstitial, a plain one for the video.
  const engine::AdRequest& standard = *ads.sdk().lastViewRequest();
  EXPECT_EQ(standard.testDevices, (std::vector<std::string>{"SIMULATOR", broker.deviceID}));
  EXPECT_EQ(standard.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(standard.gender, engine::AdGender::Male);
  EXPECT_EQ(standard.birthday, (engine::AdDate{1985, 1, 1}));
  EXPECT_EQ(standard.childDirected, false);
  EXPECT_EQ(standard.extras.at("color_bg"), "9B30FF");
  EXPECT_TRUE(ads.sdk().lastRewardedRequest()->testDevices.empty());
  EXPECT_TRUE(ads.sdk().lastRewardedRequest()->extras.empty());

  // The broker outlives the garage.
  engine.scenes().LoadSceneNow(5);
  EXPECT_EQ(AdsManager::instance.Get(), &broker);
}

TEST_F(Broker, AStartUpRequestThatThrowsStopsNoneOfTheOthers) {
  // A separate engine, so that the broker finds the SDK with the broken banner and not the
  // fixture's networks. They are set before the component is added, since it makes its requests on
  // starting.
  engine::Engine other;
  engine::AdEventQueue queue;
  BrokenBannerSdk sdk(queue);
  engine::SimulatedVideoNetwork network(queue);
  other.extensions().Set<engine::AdNetworks>(engine::AdNetworks{&sdk, &network});
  engine::SceneObject& o = other.CreateObject("AdsManager");
  AdsManager& broker = *o.AddComponent<AdsManager>();
  other.Step(1.0 / 60);
  EXPECT_FALSE(broker.bannerView);
  EXPECT_TRUE(broker.interstitial);
  EXPECT_TRUE(network.initialized());
  EXPECT_EQ(sdk.rewardedLoads(), 1);
}

TEST_F(Broker, ADoubledRewardEventPaysOnceAndEachEndAsksForAnotherVideo) {
  AdsManager& broker = Start();
  LoadVideo();
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
  Frame();
  EXPECT_EQ(ads.showing(), engine::SimulatedAdNetworks::Showing::Sdk);
  // The reward event arrives twice for one video. The first raises check and pays; with check up
  // the second pays nothing, so a single "Garage:Reward" is heard.
  ads.sdk().EndVideo(engine::VideoEnding::RewardedTwice);
  Frame();
  EXPECT_EQ(Screen::heard, Heard{"Garage:Reward"});
  EXPECT_TRUE(broker.check);
  EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 100 Coins"));
  // One load after the reward, one after closing.
  EXPECT_EQ(ads.sdk().rewardedLoads(), 3);

  // The next video opens with the flag down again.
  LoadVideo();
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
  Frame();
  EXPECT_FALSE(broker.check);
  ads.sdk().EndVideo(engine::VideoEnding::Rewarded);
  Frame();
  EXPECT_EQ(Screen::heard, (Heard{"Garage:Reward", "Garage:Reward"}));
}

TEST_F(Broker, AVideoClosedBeforeItsRewardTellsNobodyAndAsksOnce) {
  AdsManager& broker = Start();
  LoadVideo();
  // Goes straight to the first network, with no priority and no wait for the second.
  broker.ShowAdMobRewardedAd();
  ads.sdk().EndVideo(engine::VideoEnding::Closed);
  Frame();
  EXPECT_TRUE(Screen::heard.empty());
  // One load at start-up and one on closing. A rewarded video would have made it 3, as the reward
  // asks for one too.
  EXPECT_EQ(ads.sdk().rewardedLoads(), 2);
  EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
}

TEST_F(Broker, AFailedLoadIsLoggedAndAskedAgainAtOnce) {
  Start();
  ads.sdk().AnswerLoad(false, "No fill");
  Frame();
  EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  // The start-up load and the retry after its failure. No show was requested, so the screen is
  // told nothing.
  EXPECT_EQ(ads.sdk().rewardedLoads(), 2);
  EXPECT_TRUE(Screen::heard.empty());
}

TEST_F(Broker, NothingAnywhereReportsNotAvailableEveryFrameAndAsksForOneVideo) {
  AdsManager& broker = Start();
  // No video is loaded and no placement is ready, so the broker begins to wait. The first report
  // comes from within this call, before a frame has run.
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
  EXPECT_EQ(Screen::heard, Heard{"Garage:NotAvailable"}) << "on the first frame";
  Frame(3);
  // One report from the call and one from each of the three frames.
  EXPECT_EQ(Screen::heard.size(), 4u);
  // One load at start-up and one when the show was requested; the frames spent waiting add none.
  EXPECT_EQ(ads.sdk().rewardedLoads(), 2);

  // Once the second network is ready, its rewarded video plays and pays on "finished".
  ads.videoNetwork().SetReady("rewardedVideo", true);
  Frame();
  EXPECT_EQ(ads.videoNetwork().showingPlacement(), "rewardedVideo");
  Screen::heard.clear();
  ads.videoNetwork().EndShow(engine::ShowResult::Finished);
  Frame();
  EXPECT_EQ(Screen::heard, Heard{"Garage:Reward"});
  EXPECT_TRUE(Logged("The ad was successfully shown."));
}

TEST_F(Broker, TheSecondNetworksResultsGoToTheirReceivers) {
  struct Case {
    engine::ShowResult result;
    int scene;
    Heard heard;
    const char* log;
  };
  // The scene picks the receiver: 4 is heard as "Garage:", 5 as "Mission:". A failed show is only
  // logged, hence the empty list.
  for (const Case& c : {Case{engine::ShowResult::Skipped, 4, {"Garage:Skipped"}, "The ad was skipped before reaching the end."},
                        Case{engine::ShowResult::Skipped, 5, {"Mission:Skipped"}, "The ad was skipped before reaching the end."},
                        Case{engine::ShowResult::Finished, 5, {"Mission:Reward"}, "The ad was successfully shown."},
                        Case{engine::ShowResult::Failed, 4, {}, "The ad failed to be shown."}}) {
    // Each case starts a broker again on the same engine, so what was heard and logged before must
    // be cleared.
    AdsManager& broker = Start(c.scene);
    ads.videoNetwork().SetReady("rewardedVideo", true);
    Screen::heard.clear();
    log.clear();
    // The first network has no loaded video, so even with its priority the second one plays at
    // once, and EndShow can follow without a frame between.
    broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    ASSERT_TRUE(ads.videoNetwork().EndShow(c.result));
    Frame();
    EXPECT_EQ(Screen::heard, c.heard) << c.log;
    EXPECT_TRUE(Logged(c.log));
    // The first video goes on loading for the next case.
    ads.sdk().AnswerLoad(false, "next");
    Frame();
  }
}

TEST_F(Broker, PriorityVantorAsksAboutOnePlacementAndWaitsForTheOther) {
  AdsManager& broker = Start();
  // "video" ready, "rewardedVideo" not: the wait reports each frame.
  ads.videoNetwork().SetReady("video", true);
  // The readiness of "video" makes the broker choose the second network, but what it then waits
  // for and plays is "rewardedVideo".
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Vantor);
  Frame(2);
  // One report from the call and two from the frames.
  EXPECT_EQ(Screen::heard, (Heard{"Garage:NotAvailable", "Garage:NotAvailable", "Garage:NotAvailable"}));
  EXPECT_EQ(ads.sdk().rewardedLoads(), 1) << "the wait alone asks the first network for nothing";
  ads.videoNetwork().SetReady("rewardedVideo", true);
  Frame();
  EXPECT_EQ(ads.videoNetwork().showingPlacement(), "rewardedVideo");
  ads.videoNetwork().EndShow(engine::ShowResult::Finished);
  Frame();

  // "video" not ready: the first network, loaded here, plays.
  ads.videoNetwork().SetReady("video", false);
  LoadVideo();
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Vantor);
  EXPECT_EQ(ads.showing(), engine::SimulatedAdNetworks::Showing::Sdk);
}

TEST_F(Broker, AWaitStartedInTheGarageReportsToTheMissionOnceItIsActive) {
  AdsManager& broker = Start(4);
  broker.ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
  // The wait lives on the broker and survives the change of scene. The receiver is looked up for
  // each report, not remembered from when the wait began.
  engine.scenes().LoadSceneNow(5);
  // Drops the garage's report from the call above, leaving only what is heard in the mission.
  Screen::heard.clear();
  Frame(2);
  EXPECT_EQ(Screen::heard, (Heard{"Mission:NotAvailable", "Mission:NotAvailable"}));
}

TEST_F(Broker, AnUnknownPriorityDoesNothing) {
  AdsManager& broker = Start();
  // A video is loaded, so a priority that fell through to the first network would show up below.
  LoadVideo();
  broker.ShowRewardedVideoOnPriority(static_cast<AdsManager::Priority>(7));
  Frame();
  EXPECT_EQ(ads.showing(), engine::SimulatedAdNetworks::Showing::None);
  EXPECT_TRUE(Screen::heard.empty());
}

}  // namespace
