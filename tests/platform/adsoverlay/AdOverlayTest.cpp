/*
 * Plays simulated rewarded videos from two ad networks through the on-screen overlay and checks
 * both what the player sees and what the game is told. The fixture makes an ad available on each
 * network, then a test shows one, runs frames, clicks the overlay's buttons and compares the
 * recorded callbacks. The listener volume is shared between tests, so it is set before each and
 * restored after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/adsoverlay/AdOverlay.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetVolume(0.8f);
    RewardedVideoAd& video = ads.sdk().RewardedVideo();
    video.OnAdRewarded.Subscribe([this](const AdReward&) { heard.push_back("rewarded"); });
    video.OnAdClosed.Subscribe([this] { heard.push_back("closed"); });
    video.LoadAd(AdRequest{}, "unit");
    ads.sdk().AnswerLoad(true);
    ads.videoNetwork().Initialize("game", false);
    ads.videoNetwork().SetReady("rewardedVideo", true);
  }
  void TearDown() override { AudioListener::SetVolume(1); }
  // Rounds to whole frames at 60 a second: 0.1 gives 6 frames and 5.5 gives 330.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }

  Engine engine;
  SimulatedAdNetworks ads{engine};
  AdOverlay& overlay = AdOverlay::Create(engine);
  std::vector<std::string> heard;
};

TEST_F(Overlay, CoversTheGameMutedAndCountsDownInRealTime) {
  engine.clock().SetTimeScale(0);
  ads.sdk().RewardedVideo().Show();
  Seconds(0.1);
  EXPECT_TRUE(overlay.shown());
  EXPECT_TRUE(overlay.panel->activeSelf());
  EXPECT_FALSE(overlay.skipButton->activeSelf());
  EXPECT_EQ(AudioListener::volume(), 0);
  Seconds(2);
  // By now 2.1 s have run with the time scale at 0, so the countdown can only have moved on
  // unscaled time.
  EXPECT_EQ(overlay.countdownText->text, "Reward in 3 s");
  Seconds(3);
  EXPECT_EQ(overlay.countdownText->text, "Reward earned. Close the video.");
  overlay.closeButton->Click();
  Seconds(0.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_FALSE(overlay.panel->activeSelf());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
}

TEST_F(Overlay, ClosedEarlyThereIsNoReward) {
  ads.sdk().RewardedVideo().Show();
  Seconds(2);
  overlay.closeButton->Click();
  Seconds(0.1);
  EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

TEST_F(Overlay, TheSecondNetworksVideoCanBeSkipped) {
  std::vector<ShowResult> results;
  ads.videoNetwork().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  Seconds(0.1);
  ASSERT_TRUE(overlay.skipButton->activeSelf());
  overlay.skipButton->GetComponent<Button>()->Click();
  Seconds(0.1);
  // One SetReady call serves both shows. The first was skipped after 0.1 s; this one runs 5.5 s
  // before it is closed and so counts as Finished.
  ads.videoNetwork().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  Seconds(5.5);
  overlay.closeButton->Click();
  Seconds(0.1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

}  // namespace
