/*
 * Exercises an activity level from start to win or time-out, along with its saved progress and
 * cash. Build stores the chosen activity, creates the level's objects around it and runs one
 * frame; tests then call the controller or let time pass and read panels, label and preferences.
 * Tests of the payout, the unlocking and the clock format skip Build and use bare components or a
 * static call. What links the parts is the preference store, so values have to be stored before
 * the code that reads them runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefKeys.h"
#include "game/secondflow/Activity.h"
#include "game/secondflow/ActivityManager.h"
#include "game/secondflow/GameManager.h"
#include "game/secondflow/MyTimer.h"
#include "game/secondflow/SaveManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/secondflow/FlowFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// An activity level: three activities, a countdown and the controller with its panels.
class ActivityLevelTest : public FlowFixture {
 protected:
  // The activity is stored before any object exists, so the components find it when they start.
  // Its number also picks the entry of times: activity 1 gets 5 s.
  void Build(int activity, std::vector<float> times = {30, 5, 40}) {
    PlayerPrefs::SetInt(prefkeys::kActivity, activity);
    engine::SceneObject& list = Make("Activities");
    for (int i = 0; i < 3; ++i) activities.push_back(Make(("Activity" + std::to_string(i)).c_str(), &list).AddComponent<Activity>());
    Make("ActivityManager").AddComponent<ActivityManager>()->Activities = &list;
    Make("SaveManager").AddComponent<SaveManager>();
    win = &Make("Win");
    over = &Make("GameOver");
    win->SetActive(false);
    over->SetActive(false);
    manager = Make("GameManager").AddComponent<GameManager>();
    manager->winpanal = win;
    manager->GameOver = over;
    engine::SceneObject& timerObject = Make("Timer");
    // The object stays off while the timer is added and filled in, so the timer first wakes with
    // its label and times in place.
    timerObject.SetActive(false);
    label = Make("TimerText").AddComponent<engine::Text>();
    timer = timerObject.AddComponent<MyTimer>();
    timer->timerText = label;
    timer->LevelTimes = std::move(times);
    timerObject.SetActive(true);
    // This frame already counts against the clock, so a 5 s level stands at 4.98 s when Build
    // returns.
    engine.Step(kFrame);
  }

  std::vector<Activity*> activities;
  GameManager* manager = nullptr;
  MyTimer* timer = nullptr;
  engine::Text* label = nullptr;
  engine::SceneObject* win = nullptr;
  engine::SceneObject* over = nullptr;
};

TEST_F(ActivityLevelTest, OnlyTheChosenActivityRunsAndTheLevelRemembersItsScene) {
  Build(1);
  EXPECT_FALSE(activities[0]->gameObject().activeSelf());
  EXPECT_TRUE(activities[1]->gameObject().activeSelf());
  EXPECT_FALSE(activities[2]->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefsManager::ModePref(), "StoryMode");
  EXPECT_EQ(GameManager::instance.Get(), manager);
  EXPECT_FLOAT_EQ(timer->remaining(), 5 - kFrame) << "the level's own time";
}

TEST_F(ActivityLevelTest, ClearingTheHighestLevelUnlocksOneMoreUpToTheTenth) {
  struct Case {
    int activity, unlocked, expected;
  };
  // Only clearing the level equal to the highest unlocked one moves it: 8 of 8 gives 9, while 2 of
  // 5 is a replay and leaves 5. Indices start at 0, so 9 is the tenth level and the ceiling.
  for (const Case c : {Case{0, 0, 1}, Case{8, 8, 9}, Case{9, 9, 9}, Case{2, 5, 5}}) {
    PlayerPrefs::SetInt(prefkeys::kActivity, c.activity);
    PlayerPrefs::SetInt(prefkeys::kUnlockedLevel, c.unlocked);
    // A bare controller without panels is enough here, since only the stored number is checked.
    GameManager controller;
    controller.ActivityComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kUnlockedLevel), c.expected) << c.activity << "/" << c.unlocked;
  }
}

TEST_F(ActivityLevelTest, EveryCompletionPaysAThousandToTheFlowsCashOnly) {
  PlayerPrefs::SetInt(prefkeys::kCurrentCash, 70);
  Activity activity;
  activity.ActivityComplete();
  EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCash), 1500) << "500 to start with";
  activity.ActivityComplete();
  EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCash), 2500);
  EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::kCurrentCash), 70) << "the main flow's cash is not this flow's";
}

TEST_F(ActivityLevelTest, TheClockShowsMinutesAndRoundedSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The seconds are rounded after the minutes are split off and do not carry over, so 59.6 reads
  // 0:60. They are not padded either, so 120 reads 2:0.
  for (const Case c : {Case{75.4f, "1:15"}, Case{59.6f, "0:60"}, Case{9.9f, "0:10"}, Case{120, "2:0"}})
    EXPECT_EQ(MyTimer::Format(c.seconds), c.shown) << c.seconds;
}

TEST_F(ActivityLevelTest, TheTimeOutFailsTheLevelOnceAndTurnsTheClockRed) {
  Build(1);
  // With the frame from Build, 4.92 s are gone and 0.08 s remain; the next 0.2 s cross zero.
  Run(4.9);
  EXPECT_FALSE(over->activeSelf());
  EXPECT_EQ(label->color.g, 0) << "red under 10 s";
  Run(0.2);
  EXPECT_TRUE(over->activeSelf());
  EXPECT_EQ(label->text, "0:0");
  over->SetActive(false);
  timer->SetTaskTime(1);
  Run(2);
  EXPECT_FALSE(over->activeSelf()) << "a restarted count's time-out is not reported again";
}

TEST_F(ActivityLevelTest, AWinDoesNotStopTheClock) {
  Build(1);
  manager->ActivityComplete();
  // The level lasts 5 s, so 6 s run it out after the win and both panels end up showing.
  Run(6);
  EXPECT_TRUE(win->activeSelf());
  EXPECT_TRUE(over->activeSelf());
}

TEST_F(ActivityLevelTest, AHitShowsTheIndicatorAtFullStrengthForHalfASecondThenFades) {
  Build(0);
  auto* indicator = Make("Indicator").AddComponent<engine::Image>();
  manager->indicatorImage = indicator;
  engine::SceneObject& enemy = Make("Enemy");
  manager->SetEnemyDisplayIndicator(&enemy);
  Run(0.3);
  manager->SetEnemyDisplayIndicator(&enemy);
  // Now 0.78 s after the first hit but 0.48 s after the second, so full strength shows that the
  // second hit restarted the hold. Another 0.5 s is about 0.48 s into a fade of roughly one
  // second, hence 0.5.
  Run(0.48);
  EXPECT_FLOAT_EQ(indicator->color.a, 1);
  Run(0.5);
  EXPECT_NEAR(indicator->color.a, 0.5, 0.03);
  Run(0.6);
  EXPECT_FLOAT_EQ(indicator->color.a, 0);
}

TEST_F(ActivityLevelTest, NextLevelMovesTheSavedLevelOn) {
  Build(0);
  manager->GetNextScene();
  EXPECT_EQ(SaveManager::Activity(), 1);
  // Unlike the step from 0 to 1 above, this stores the number it is given.
  ActivityManager::Instance()->NexActivityUnlockTo(7);
  EXPECT_EQ(SaveManager::Activity(), 7);
}

}  // namespace
}  // namespace game
