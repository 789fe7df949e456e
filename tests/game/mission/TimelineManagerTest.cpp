/*
 * Checks how cutscene timelines are started, skipped and turned into changes of view. The fixture
 * builds a small scene in which the manager and its timeline player share one object, and fills
 * the manager's list with 17 numbered timelines. Tests pick an entry through the manager or a
 * TimelineController, step the engine by 20 ms frames and look at the player's asset, time and
 * state. Signals inside a timeline call the manager on the object named Cutscenes, so playing
 * alone can hide the player's object or bring it back.
 */
#include "game/mission/TimelineManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameConstantsLocal.h"
#include "game/mission/TimelineController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/SceneEvent.h"

namespace game {
namespace {

constexpr double kFrame = 0.02;

std::shared_ptr<engine::TimelineAsset> Timeline(std::string name, double duration,
                                                std::vector<engine::TimelineSignal> signals = {},
                                                std::optional<engine::TimelineWrapMode> wrap = std::nullopt) {
  auto asset = std::make_shared<engine::TimelineAsset>();
  asset->name = std::move(name);
  asset->duration = duration;
  asset->wrapMode = wrap;
  asset->signals = std::move(signals);
  return asset;
}

// A cutscene signal that hands control back: play view again.
engine::TimelineSignal PlayView(double time) { return {time, "Cutscenes", "TimelineManager.isTimeLine", false}; }

// InvokeOperation takes a resolver for object references; the arguments passed here are an enum
// name and a number, so one that finds nothing will do.
class NoRefs : public engine::ReferenceResolver {
 public:
  engine::SceneObject* Resolve(std::string_view) override { return nullptr; }
};

// The mission scene's cutscene corner: the manager with its player, camera, fade layer,
// the player's object and one show- and two hide-objects.
class TimelineManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& root = engine.CreateObject("Cutscenes");
    director = root.AddComponent<engine::TimelinePlayer>();
    camera = engine.CreateObject("CutsceneCamera").AddComponent<engine::Camera>();
    fade = engine.CreateObject("Fade").AddComponent<engine::UiGroup>();
    player = &engine.CreateObject("Player");
    shown = &engine.CreateObject("Letterbox");
    hidden = {&engine.CreateObject("Hud"), &engine.CreateObject("Controls")};
    manager = root.AddComponent<TimelineManager>();
    manager->playableDirector = director;
    manager->CutsceneCamera = camera;
    manager->Fade = fade;
    manager->Player = player;
    manager->CutscenesShowObject = {shown};
    manager->CutscenesHideObjects = {hidden[0], hidden[1]};
    // Indices 0 to 16, each 5 s long and named after its index, so a test can tell by name or
    // pointer which entry was played.
    for (int k = 0; k < 17; ++k) manager->Custscens.push_back(Timeline("Cutscene" + std::to_string(k), 5));
    engine.Step(kFrame);
  }
  // The selected mode is static and would otherwise carry over into the next test.
  void TearDown() override { GameConstantsLocal::ResetToProcessStart(); }

  engine::Engine engine;
  engine::TimelinePlayer* director = nullptr;
  engine::Camera* camera = nullptr;
  engine::UiGroup* fade = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* shown = nullptr;
  std::vector<engine::SceneObject*> hidden;
  TimelineManager* manager = nullptr;
};

// Instance() does not fall back: once the second manager is gone it returns null, although the
// first one is still in the scene.
TEST_F(TimelineManagerTest, TheLastManagerCreatedIsTheInstanceUntilItIsGone) {
  EXPECT_EQ(TimelineManager::Instance(), manager);
  engine::SceneObject& second = engine.CreateObject("SecondManager");
  auto* later = second.AddComponent<TimelineManager>();
  EXPECT_EQ(TimelineManager::Instance(), later);
  engine.Destroy(second);
  engine.Step(kFrame);
  EXPECT_EQ(TimelineManager::Instance(), nullptr);
}

// The last index is 16, so 40 is brought down to 16. A scene event may also give the cutscene by
// its enum name: Level2EndingTimeLine selects entry 3.
TEST_F(TimelineManagerTest, AValueBeyondTheListPlaysTheLastEntry) {
  EXPECT_TRUE(manager->PlayFromTimelines(Cutscene::Level10EndingTimeLine));
  EXPECT_EQ(director->playableAsset(), manager->Custscens[16]);
  EXPECT_EQ(director->state(), engine::TimelineState::Playing);

  NoRefs refs;
  engine::SceneObject& root = manager->gameObject();
  ASSERT_TRUE(engine::InvokeOperation(root, "TimelineManager.PlayFromTimelines", "Level2EndingTimeLine", refs));
  EXPECT_EQ(director->playableAsset(), manager->Custscens[3]);
  ASSERT_TRUE(engine::InvokeOperation(root, "TimelineManager.PlayFromTimelines", 40, refs));
  EXPECT_EQ(director->playableAsset(), manager->Custscens[16]);
  EXPECT_EQ(director->time(), 0) << "each play starts from the beginning";
}

// Three refusals: a null entry, a negative index and an empty list. Each returns false and logs
// one error, while Cutscene0 stays where 10 frames had brought it and keeps playing.
TEST_F(TimelineManagerTest, AnEmptyEntryIsAnErrorAndLeavesThePlayerAlone) {
  manager->PlayFromTimelines(Cutscene::Level1StartingTimeLine);
  engine.RunFrames(10, kFrame);
  const double playedTo = director->time();
  manager->Custscens[5] = nullptr;
  engine::LogCapture log;
  EXPECT_FALSE(manager->PlayFromTimelines(Cutscene::Lvel4StartingTimeLine));
  EXPECT_FALSE(manager->PlayFromTimelines(-1));
  manager->Custscens.clear();
  EXPECT_FALSE(manager->PlayFromTimelines(Cutscene::Level1StartingTimeLine));
  ASSERT_EQ(log.Lines().size(), 3u);
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_NE(log.Lines()[0].text.find("cutscene 5"), std::string::npos) << log.Lines()[0].text;
  EXPECT_EQ(director->playableAsset()->name, "Cutscene0");
  EXPECT_EQ(director->time(), playedTo);
  EXPECT_GT(playedTo, 0);
  EXPECT_EQ(director->state(), engine::TimelineState::Playing);
}

// The entry asks for Loop, the player is set to None, and the player wins: 60 frames are 1.2 s,
// past the end of a 1 s timeline, where a loop would still be playing.
TEST_F(TimelineManagerTest, ThePlayerKeepsItsOwnWrapMode) {
  director->extrapolationMode = engine::TimelineWrapMode::None;
  manager->Custscens[2] = Timeline("Looping", 1, {}, engine::TimelineWrapMode::Loop);
  manager->PlayFromTimelines(Cutscene::Level2StartingTimeline);
  EXPECT_EQ(director->extrapolationMode, engine::TimelineWrapMode::None);
  engine.RunFrames(60, kFrame);
  EXPECT_EQ(director->state(), engine::TimelineState::Stopped) << "it ended instead of looping";
}

TEST_F(TimelineManagerTest, CutsceneViewAndPlayViewSwitchEverythingBothWays) {
  manager->isTimeLine(true);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(camera->gameObject().activeSelf());
  EXPECT_EQ(fade->alpha(), 0);
  EXPECT_FALSE(hidden[0]->activeSelf());
  EXPECT_FALSE(hidden[1]->activeSelf());
  EXPECT_TRUE(shown->activeSelf());

  // Init() puts play view back, reversing each switch checked above.
  manager->Init();
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(camera->gameObject().activeSelf());
  EXPECT_EQ(fade->alpha(), 1);
  EXPECT_TRUE(hidden[0]->activeSelf());
  EXPECT_TRUE(hidden[1]->activeSelf());
  EXPECT_FALSE(shown->activeSelf());

  manager->CutsceneCamera = nullptr;
  manager->Fade = nullptr;
  manager->isTimeLine(true);  // missing pieces are skipped
  EXPECT_FALSE(player->activeSelf());
}

// A skip in this 5 s timeline lands at 4.9, past the signal at 4.5 and before the one at 4.95. Two
// frames reach 4.94 with the player still hidden, and the third, at 4.96, crosses 4.95.
TEST_F(TimelineManagerTest, SkippingLeavesATenthOfASecondAndTheClosingSignalsStillFire) {
  manager->Custscens[0] = Timeline("Opening", 5,
                                   {{0, "Cutscenes", "TimelineManager.isTimeLine", true},
                                    {4.5, "Cutscenes", "TimelineManager.Init", nullptr},
                                    PlayView(4.95)});
  manager->PlayFromTimelines(Cutscene::Level1StartingTimeLine);
  engine.Step(kFrame);
  ASSERT_FALSE(player->activeSelf());

  manager->SkipCutscene();
  EXPECT_NEAR(director->time(), 4.9, 1e-9);
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(player->activeSelf()) << "the signal at 4.5 was skipped over";
  engine.Step(kFrame);
  EXPECT_TRUE(player->activeSelf()) << "the closing signal fired";
}

// The controller's button leaves 0.2 s of the timeline and the manager's SkipCutscene 0.1 s: 8 -
// 0.2 = 7.8, then 8 - 0.1 = 7.9. The manager acts on whatever the player holds, here a timeline
// that is not in its list.
TEST_F(TimelineManagerTest, AControllerPlaysItsOwnTimelineAndItsSkipLeavesAFifth) {
  auto& buttonObject = engine.CreateObject("Skip");
  auto* button = buttonObject.AddComponent<engine::Button>();
  int stale = 0;
  // PlayThisTimeline clears the button before adding its own listener, so repeated plays do not
  // pile up skips.
  button->AddListener([&] { ++stale; });
  auto* controller = engine.CreateObject("Trigger").AddComponent<TimelineController>();
  controller->SkipButton = button;
  controller->OverideThisTimeline = Timeline("Drone", 8);

  engine::LogCapture log;
  controller->PlayThisTimeline(director);
  EXPECT_EQ(director->playableAsset(), controller->OverideThisTimeline);
  EXPECT_EQ(button->listenerCount(), 1u);
  engine.RunFrames(5, kFrame);
  button->Click();
  EXPECT_EQ(stale, 0) << "the button's earlier listeners were removed";
  EXPECT_NEAR(director->time(), 7.8, 1e-9);

  manager->SkipCutscene();
  EXPECT_NEAR(director->time(), 7.9, 1e-9);
  EXPECT_TRUE(log.Lines().empty());

  // The button is optional: without one a message is logged and the timeline still plays.
  controller->SkipButton = nullptr;
  controller->PlayThisTimeline(director);
  EXPECT_TRUE(log.Contains("NoSkipButtton"));
  EXPECT_EQ(director->state(), engine::TimelineState::Playing);
}

TEST_F(TimelineManagerTest, AControllerAsksTheManagerForItsCutscene) {
  auto* controller = engine.CreateObject("Trigger").AddComponent<TimelineController>();
  controller->Cutscene = Cutscene::Level6EndingTimeLine;
  controller->Play();
  EXPECT_EQ(director->playableAsset(), manager->Custscens[10]);

  // The timeline player sits on the manager's object and goes with it, so `director` must not be
  // used from here on.
  engine.Destroy(manager->gameObject());
  engine.Step(kFrame);
  engine::LogCapture log;
  controller->Play();
  EXPECT_EQ(log.Lines().size(), 1u) << "no manager is reported, not followed";
}

// The parent stays active and its children are switched off one by one, so a single prop can be
// shown again by activating it alone.
TEST_F(TimelineManagerTest, CutscenePropsAreSwitchedOffTogether) {
  engine::SceneObject& props = engine.CreateObject("CutsceneProps");
  engine::SceneObject& truck = engine.CreateObject("Truck", &props);
  engine::SceneObject& drone = engine.CreateObject("Drone", &props);
  manager->AllCutscenesAssets = &props;
  manager->SetAllTimeLineAssets();
  EXPECT_TRUE(props.activeSelf());
  EXPECT_FALSE(truck.activeSelf());
  EXPECT_FALSE(drone.activeSelf());
}

// The answer combines the static selected mode with the current manager's `statu`: story mode with
// false gives true, and the other two combinations tried here give false.
TEST_F(TimelineManagerTest, WaterZonesLetGoOfAHiddenPlayerOnlyInStoryModeWithoutTheStatus) {
  GameConstantsLocal::SelectedMode = GameConstantsLocal::Mode::StoryMode;
  EXPECT_TRUE(TimelineManager::ReleasesHiddenPlayer());
  manager->statu = true;
  EXPECT_FALSE(TimelineManager::ReleasesHiddenPlayer());
  manager->statu = false;
  GameConstantsLocal::SelectedMode = GameConstantsLocal::Mode::Day;
  EXPECT_FALSE(TimelineManager::ReleasesHiddenPlayer());
}

}  // namespace
}  // namespace game
