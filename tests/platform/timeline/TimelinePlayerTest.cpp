/*
 * Runs TimelinePlayer frame by frame in a small engine and checks when signals fire and where the
 * timeline stands. Signals call the Mark operation of a SignalProbe, which notes label and game
 * time in one shared journal, so the tests can compare order and timing as plain strings. Play
 * does not fire anything by itself: the next Step shows the timeline at 0, and later steps move it
 * on by the scaled frame time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/timeline/TimelinePlayer.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Notes every call it receives as "label@seconds" of scaled game time.
class SignalProbe : public Behaviour {
  ENGINE_COMPONENT(SignalProbe)
 public:
  // One journal serves both probes in the scene, so their calls appear in the order they happened.
  // It outlives the tests and must be cleared before use.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void Mark(std::string label) {
    char at[32];
    std::snprintf(at, sizeof at, "@%.2f", Time::time());
    Journal().push_back(label + at);
  }
};

// The operation is registered as "Mark"; signals may call it by that name or qualified as
// "SignalProbe.Mark".
ENGINE_DEFINE_COMPONENT(SignalProbe, Behaviour)
void SignalProbe::Reflect(TypeBuilder<SignalProbe>& t) { t.Op("Mark", &SignalProbe::Mark); }

// Builds a 2 second asset with signals at 0, 0.5 and 1.9. An empty target means the player's own
// object, and a path such as "Props/Probe" names another. Without a wrap mode the asset leaves the
// player's mode as it is.
std::shared_ptr<TimelineAsset> Cutscene(std::optional<TimelineWrapMode> wrap = std::nullopt) {
  auto a = std::make_shared<TimelineAsset>();
  a->name = "cutscene";
  a->duration = 2;
  a->wrapMode = wrap;
  a->signals = {{0, "", "Mark", "start"},
                {0.5, "Props/Probe", "SignalProbe.Mark", "middle"},
                {1.9, "", "Mark", "end"}};
  return a;
}

class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    SignalProbe::Journal().clear();
    SceneObject& props = engine.CreateObject("Props");
    engine.CreateObject("Probe", &props).AddComponent<SignalProbe>();
    SceneObject& director = engine.CreateObject("Director");
    director.AddComponent<SignalProbe>();
    player = director.AddComponent<TimelinePlayer>();
    engine.Step(0.1);  // t = 0.1: everything has started
  }
  std::vector<std::string>& J() { return SignalProbe::Journal(); }
  Engine engine;
  TimelinePlayer* player = nullptr;
};

TEST_F(Timeline, SignalsFireOnceEachAtTheirTimes) {
  player->Play(Cutscene());
  EXPECT_EQ(player->state(), TimelineState::Playing);
  engine.Step(0.1);  // the frame after Play: the timeline is at 0
  // Thirty frames are 3 seconds, well past the 2 second end, so a signal firing twice would show
  // up.
  engine.RunFrames(30, 0.1);
  // Started at game time 0.2, so timeline time t is game time t + 0.2.
  EXPECT_THAT(J(), ElementsAre("start@0.20", "middle@0.70", "end@2.10"));
  EXPECT_DOUBLE_EQ(player->time(), 2);  // held at the end
  EXPECT_EQ(player->state(), TimelineState::Playing);
}

TEST_F(Timeline, MovingTheTimeNearTheEndFiresTheClosingSignalsAgainButNotWhatWasSkipped) {
  player->Play(Cutscene());
  engine.RunFrames(30, 0.1);
  J().clear();
  // Game time is 3.1 here (0.1 from SetUp plus 30 frames) and the timeline moves to 2 - 0.1 = 1.9.
  // The next frame, at 3.2, includes the point jumped to, so the signal at 1.9 fires again.
  player->SetTime(player->duration() - 0.1);
  engine.RunFrames(3, 0.1);
  EXPECT_THAT(J(), ElementsAre("end@3.20"));

  // Skipping during play passes over the middle signal that has not fired yet.
  J().clear();
  // Stop makes the following Play begin from 0 again, which is why "start" fires a second time at
  // 3.5.
  player->Stop();
  player->Play();
  engine.Step(0.1);
  // Jumps from 0 to 1.8 over the signal at 0.5. The next frame reaches 1.9 and fires only "end".
  player->SetTime(1.8);
  engine.RunFrames(3, 0.1);
  EXPECT_THAT(J(), ElementsAre("start@3.50", "end@3.60"));
}

TEST_F(Timeline, WrapModesAtTheEnd) {
  struct Case {
    TimelineWrapMode mode;
    TimelineState state;
    double time;
    int middles;
  } cases[] = {
      {TimelineWrapMode::Hold, TimelineState::Playing, 2.0, 1},
      {TimelineWrapMode::None, TimelineState::Stopped, 0.0, 1},
      {TimelineWrapMode::Loop, TimelineState::Playing, 0.5, 2},  // 2.5 s wraps to 0.5: the middle again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    J().clear();
    // Set before Play; the asset carries no wrap mode, so this value stays in force.
    player->extrapolationMode = c.mode;
    player->Play(Cutscene());
    engine.Step(0.1);
    engine.RunFrames(25, 0.1);  // 2.5 s of timeline
    EXPECT_EQ(player->state(), c.state);
    // Adding 0.1 repeatedly is not exact in binary, hence the tolerance.
    EXPECT_NEAR(player->time(), c.time, 1e-9);
    EXPECT_EQ(std::count_if(J().begin(), J().end(), [](auto& s) { return s.starts_with("middle"); }), c.middles);
    // Stops the cases that are still playing, so the next one starts from a stopped player.
    player->Stop();
  }
}

TEST_F(Timeline, AnAssetWrapModeIsTakenAndTheCallerMayPutItsOwnBack) {
  player->extrapolationMode = TimelineWrapMode::Hold;
  TimelineWrapMode kept = player->extrapolationMode;
  player->SetPlayableAsset(Cutscene(TimelineWrapMode::None));
  EXPECT_EQ(player->extrapolationMode, TimelineWrapMode::None);
  // Taking the asset's mode happens on assignment, so a value set afterwards wins.
  player->extrapolationMode = kept;
  // The clone shares the asset but must keep the Hold set by the caller; taking the mode from the
  // asset again would give None.
  auto* copy = engine.Clone(player->gameObject()).GetComponent<TimelinePlayer>();
  EXPECT_EQ(copy->playableAsset(), player->playableAsset());
  EXPECT_EQ(copy->extrapolationMode, TimelineWrapMode::Hold);
  player->Play();
  engine.RunFrames(30, 0.1);
  EXPECT_EQ(player->state(), TimelineState::Playing);
  // An asset without a mode leaves Hold alone, but changing the asset stops playback.
  player->SetPlayableAsset(Cutscene());
  EXPECT_EQ(player->extrapolationMode, TimelineWrapMode::Hold);
  EXPECT_EQ(player->state(), TimelineState::Stopped);
}

TEST_F(Timeline, ScaledTimeAndPauseHoldTheTimeline) {
  player->Play(Cutscene());
  engine.Step(0.1);
  Time::SetTimeScale(0);
  engine.RunFrames(20, 0.1);
  EXPECT_DOUBLE_EQ(player->time(), 0);
  Time::SetTimeScale(0.5);
  // Ten frames of 0.1 at half speed advance the timeline by 10 * 0.05 = 0.5.
  engine.RunFrames(10, 0.1);
  EXPECT_NEAR(player->time(), 0.5, 1e-9);
  Time::SetTimeScale(1);
  player->Pause();
  engine.RunFrames(10, 0.1);
  EXPECT_NEAR(player->time(), 0.5, 1e-9);
  player->Play();
  // Resuming loses no frame: two frames lead from 0.5 to 0.7, unlike the first frame after a fresh
  // Play, which stays at 0.
  engine.RunFrames(2, 0.1);
  EXPECT_NEAR(player->time(), 0.7, 1e-9);
  EXPECT_THAT(J(), ElementsAre("start@0.20", "middle@0.70"));  // scaled game time
}

TEST_F(Timeline, SignalsReachSwitchedOffObjectsAndMissingTargetsAreLogged) {
  SceneObject& hidden = engine.CreateObject("Hidden");
  hidden.SetActive(false);
  auto asset = std::make_shared<TimelineAsset>();
  asset->name = "reveal";
  asset->duration = 1;
  // All three signals are due at 0, so this also shows that a signal that fails is logged without
  // stopping the others.
  asset->signals = {{0, "Hidden", "SetActive", true}, {0, "Nowhere", "Mark", "x"}, {0, "", "NoSuchOp", nullptr}};
  LogCapture log;
  player->Play(asset);
  engine.Step(0.1);
  EXPECT_TRUE(hidden.activeSelf());
  EXPECT_TRUE(log.Contains("Timeline \"reveal\" signal at 0 s: no object \"Nowhere\""));
  EXPECT_TRUE(log.Contains("Timeline \"reveal\" signal at 0 s: no operation NoSuchOp on Director"));
}

}  // namespace
