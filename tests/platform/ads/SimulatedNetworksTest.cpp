/*
 * Drives the simulated ad networks by hand: a test asks for an ad, tells the simulation how the
 * load or showing ends, then steps a frame and reads what was heard. Answers are held back until
 * that frame, so checks made before it expect silence. Both networks hang off one
 * SimulatedAdNetworks, which shares a single showing state and is found through the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdRequestBuilder.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/Engine.h"

namespace {

using namespace engine;

// The engine is declared before the networks because they are built on it, and so it is also
// destroyed after them.
struct Networks : ::testing::Test {
  Engine engine;
  SimulatedAdNetworks ads{engine};
  std::vector<std::string> heard;

  void Frame() { engine.Step(1.0 / 60); }
  // Writes each event to one list, so a test can check the order as well as the content.
  void Listen(RewardedVideoAd& video) {
    video.OnAdLoaded.Subscribe([this] { heard.push_back("loaded"); });
    video.OnAdFailedToLoad.Subscribe([this](const std::string& m) { heard.push_back("failed " + m); });
    video.OnAdOpening.Subscribe([this] { heard.push_back("opening"); });
    video.OnAdStarted.Subscribe([this] { heard.push_back("started"); });
    video.OnAdRewarded.Subscribe([this](const AdReward& r) { heard.push_back("rewarded " + r.type); });
    video.OnAdClosed.Subscribe([this] { heard.push_back("closed"); });
  }
};

TEST_F(Networks, TheBuilderKeepsWhatItWasGiven) {
  AdRequest r = AdRequestBuilder()
                    .AddTestDevice("SIMULATOR")
                    .AddKeyword("game")
                    .SetGender(AdGender::Male)
                    .SetBirthday({1985, 1, 1})
                    .TagForChildDirectedTreatment(false)
                    .AddExtra("color_bg", "9B30FF")
                    .Build();
  EXPECT_TRUE(r.IsTestDevice("SIMULATOR"));
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(r.gender, AdGender::Male);
  EXPECT_EQ(r.birthday, (AdDate{1985, 1, 1}));
  // A tag set to false is not the same as no tag: the plain request below has none at all.
  EXPECT_EQ(r.childDirected, false);
  EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
  AdRequest plain = AdRequestBuilder().Build();
  EXPECT_TRUE(plain.testDevices.empty() && plain.extras.empty() && !plain.birthday && !plain.childDirected);
}

TEST_F(Networks, TheSdkIsFoundThroughTheEngineAndSpeaksOnlyOnAFrame) {
  ASSERT_NE(AdNetworks::Of(engine), nullptr);
  EXPECT_EQ(AdNetworks::Of(engine)->sdk, &ads.sdk());
  RewardedVideoAd& video = AdNetworks::Of(engine)->sdk->RewardedVideo();
  Listen(video);
  video.LoadAd(AdRequest{}, "unit");
  // The result says whether a load was waiting for an answer, which is why the second call further
  // down gives false.
  ASSERT_TRUE(ads.sdk().AnswerLoad(true));
  EXPECT_TRUE(heard.empty()) << "answered in the caller's stack";
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_FALSE(ads.sdk().AnswerLoad(true)) << "nothing is loading any more";

  video.Show();
  EXPECT_EQ(ads.showing(), SimulatedAdNetworks::Showing::Sdk);
  // Showing uses up the loaded video, so another LoadAd is needed before the next one.
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_TRUE(ads.sdk().EndVideo(VideoEnding::RewardedTwice));
  Frame();
  // The opening events wait for the frame too, and a doubled reward arrives as two events before
  // the single close.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "started", "rewarded Coins", "rewarded Coins",
                                             "closed"}));
  EXPECT_FALSE(ads.sdk().EndVideo(VideoEnding::Closed));
  EXPECT_EQ(ads.sdk().rewardedLoads(), 1);
}

TEST_F(Networks, AFailedLoadCarriesItsMessageAndAnUnloadedVideoDoesNotShow) {
  RewardedVideoAd& video = ads.sdk().RewardedVideo();
  Listen(video);
  video.LoadAd(AdRequest{}, "unit");
  ads.sdk().AnswerLoad(false, "No fill");
  // The load has failed, so this must neither open anything nor add an event to the list.
  video.Show();
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"failed No fill"});
  EXPECT_EQ(ads.showing(), SimulatedAdNetworks::Showing::None);
}

TEST_F(Networks, OnItsOwnALoadAnswersAfterItsFetchInRealTime) {
  ads.AnswerOnItsOwn(true);
  RewardedVideoAd& video = ads.sdk().RewardedVideo();
  video.LoadAd(AdRequest{}, "unit");
  // With game time stopped, a load that still finishes must be counting real time.
  engine.clock().SetTimeScale(0);
  // 20 frames are about 0.33 s, too short for the fetch; 40 are about 0.67 s, by which time it is
  // done.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(video.IsLoaded());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(video.IsLoaded());
}

TEST_F(Networks, TheSecondNetworkShowsOnlyReadyPlacementsAndAnswersThroughItsCallback) {
  SimulatedVideoNetwork& net = ads.videoNetwork();
  // Readiness set before Initialize is remembered, but it does not count until the network is
  // initialised.
  net.SetReady("rewardedVideo", true);
  EXPECT_FALSE(net.IsReady("rewardedVideo")) << "not initialised";
  net.Initialize("game", false);
  EXPECT_TRUE(net.IsReady("rewardedVideo"));
  EXPECT_FALSE(net.IsReady("video"));
  EXPECT_FALSE(net.GetPlacementContent("video"));
  ASSERT_TRUE(net.GetPlacementContent("rewardedVideo"));
  EXPECT_TRUE(net.GetPlacementContent("rewardedVideo")->showable);

  std::vector<ShowResult> results;
  // A placement that is not ready still answers, with Failed, and does not take the screen, so the
  // next call can show.
  net.Show("video", [&](ShowResult r) { results.push_back(r); });
  net.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  EXPECT_EQ(ads.showing(), SimulatedAdNetworks::Showing::VideoNetwork);
  EXPECT_FALSE(net.IsReady("rewardedVideo")) << "busy while showing";
  // Passing false ends the video as Skipped; the callback comes on the next frame, after the
  // earlier Failed.
  ads.EndShowing(false);
  EXPECT_TRUE(results.empty());
  Frame();
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
}

// The engine outlives the networks here, so both lookups must give null rather than a pointer to
// something destroyed.
TEST(AdNetworksSlot, GoesWithTheNetworks) {
  Engine engine;
  { SimulatedAdNetworks ads(engine); }
  EXPECT_EQ(AdNetworks::Of(engine), nullptr);
  EXPECT_EQ(SimulatedAdNetworks::Of(engine), nullptr);
}

}  // namespace
