/*
 * Follows the cutscenes that close Day levels and those that StoryMode plays around its levels. A
 * Day test wins the level by flag or by kill, gives the mission one frame to notice, then lets
 * seven seconds of victory sequence pass, and further offsets count from there. The StoryMode
 * tests add a cutscene manager with numbered timelines to the loaded scene and read back which
 * timeline the director holds. Both lean on the shared statics and prefs, so mode and level must
 * be in place before the scene loads.
 */
#include <memory>
#include <string>

#include "GamePlayFixture.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "game/mission/TimelineManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace missiontest {
namespace {

struct Closing {
  int level;
  const char* object;  // the closing's root
  const char* label;   // a typed label of it
  const char* firstWords;
  // The count starts after the seven-second victory sequence. For level 10 the panel therefore
  // comes about 7 + 23 = 30 seconds after the win.
  double seconds;  // from the clear until the cleared panel
};

class ClosingTest : public GamePlayTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, PlaysAfterTheRewardAndEndsOnTheClearedPanel) {
  const Closing& c = GetParam();
  // Starting from zero cash makes any payment visible, whatever the level's reward is.
  prefs = {{"CurrentCash", 0}};
  Play(Mode::Day, c.level, {.soldiers = 0});
  G::SecurityBreachingLevelClearedStatus = true;  // won whatever the level asks
  // The flag is just a static, and the mission needs a frame to see it and begin the victory
  // sequence.
  Frames(1);
  Seconds(7);  // the victory sequence
  EXPECT_GT(Pref("CurrentCash"), 0) << "paid before the closing";
  EXPECT_TRUE(world->Shown(c.object));
  EXPECT_FALSE(world->Shown("Canvas/Hud"));
  // With the far clip plane at 0 the player's camera has no depth left to draw, so the level
  // vanishes although its camera still exists.
  EXPECT_EQ(mission().fpsPlayer->cameraController->GetCamera()->farClipPlane, 0) << "the level goes blank";
  Seconds(0.5);
  // A prefix test, since the line may still be typing half a second in. The label's text is
  // streamed to show how far it got.
  EXPECT_EQ(world->Text(c.label).rfind(c.firstWords, 0), 0u) << world->Text(c.label);

  // Half a second has been used already. For level 10, 0.5 + 22.48 = 22.98 seconds pass without
  // the panel, and one more frame must bring it.
  Seconds(c.seconds - 0.52);
  EXPECT_FALSE(world->Shown("Canvas/levelClearedPanel"));
  Frames(1);
  EXPECT_TRUE(world->Shown("Canvas/levelClearedPanel"));
  EXPECT_TRUE(mission().fpsPlayer->paused);
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/missionCompleteSound").isPlaying());
}

// The first words are matched with their case, so "done" and "Done" have to follow each closing's
// own text.
INSTANTIATE_TEST_SUITE_P(DayClosings, ClosingTest,
                         ::testing::Values(Closing{10, "Cutscene/Level10End", "Cutscene/Level10End/StoryTextEnd",
                                                   "Well done", 23},
                                           Closing{15, "Cutscene/Level15End", "Cutscene/Level15End/Text2",
                                                   "Well Done", 19},
                                           Closing{20, "Cutscene/Level20End", "Cutscene/Level20End/Text",
                                                   "Well Done", 16}));

TEST_F(GamePlayTest, TheLevelTenClosingFadesToTheStaticCamera) {
  Play(Mode::Day, 10, {.soldiers = 0});
  G::SecurityBreachingLevelClearedStatus = true;
  Frames(1);
  // Stops just short of 15 seconds into the closing, so that the next single frame brings the
  // fade. The moving camera stays on under the fade and is swapped for the static one within the
  // following second.
  Seconds(7 + 14.98);
  EXPECT_FALSE(world->Shown("Cutscene/Level10End/Fade"));
  Frames(1);
  EXPECT_TRUE(world->Shown("Cutscene/Level10End/Fade"));
  EXPECT_TRUE(world->Shown("Cutscene/Level10End/MovingCamera"));
  Seconds(1);
  EXPECT_FALSE(world->Shown("Cutscene/Level10End/MovingCamera"));
  EXPECT_TRUE(world->Shown("Cutscene/Level10End/StaticCamera"));
  EXPECT_FALSE(world->Shown("Cutscene/Level10End/ShootingEnd"));
}

TEST_F(GamePlayTest, TheLevelFifteenClosingTellsItsStoryLineByLine) {
  Play(Mode::Day, 15, {.soldiers = 0});
  G::SecurityBreachingLevelClearedStatus = true;
  Frames(1);
  Seconds(7);
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/newStoryVoiceSoundEnd").isPlaying());
  // Ten seconds into the closing. The whole line is compared, so its typing must have finished by
  // then.
  Seconds(4 + 3 + 3);
  EXPECT_EQ(world->Text("Cutscene/Level15End/Text2"), "We believe on you our intelligence believes on you.");
  // Now 18 seconds in, one short of the 19 at which the cleared panel replaces this closing.
  Seconds(2 + 6);
  EXPECT_EQ(world->Text("Cutscene/Level15End/Text2"),
            "So, after what’s happened in city we preferred to remain low profile until your next mission.");
}

TEST_F(GamePlayTest, ClearingDayTwentyUnlocksAirstrikeAndItsClosingShowsTheModePanel) {
  // One soldier is placed, so this level is won by a real kill and not by the flag.
  Play(Mode::Day, 20, {.soldiers = 1});
  EXPECT_TRUE(world->Shown("Extras/Level20"));
  world->Kill(1);
  Frames(1);
  Seconds(7);
  // The unlock is stored with the reward, ahead of the closing, while its panel waits until the
  // closing has run its 16 seconds.
  EXPECT_EQ(Pref("AirstrikeMode"), 1);
  EXPECT_FALSE(world->Shown("Canvas/levelClearedPanel/nextButton"));
  EXPECT_EQ(world->Text("Canvas/levelClearedPanel/cashEarnStatement"),
            "Congratulations\nYou Have unlocked Aerial Strike assault Mission Successfully\nReward 2550 cash.");
  EXPECT_FALSE(world->Shown("Canvas/modeUnlock")) << "shown by the closing";
  Seconds(16);
  EXPECT_TRUE(world->Shown("Canvas/levelClearedPanel"));
  EXPECT_TRUE(world->Shown("Canvas/modeUnlock"));
  EXPECT_EQ(world->Text("Canvas/modeUnlock/modeUnlockStatement"),
            "You Have unlocked Aerial Strike assault Mission Successfully");
  EXPECT_TRUE(world->Shown("Canvas/modeUnlock/Airstrike"));
  EXPECT_FALSE(world->Shown("Canvas/modeUnlock/Night"));
  EXPECT_FALSE(world->Shown("Canvas/modeUnlock/CommandoRescue"));
  EXPECT_FALSE(world->Shown("Canvas/modeUnlock/CommandoNight"));
  EXPECT_EQ(Pref("CutshotScene"), 1);
}

// StoryMode levels: their cutscenes come from the cutscene manager, one timeline per
// entry of its list, named T0 to T17 here.
class StoryModeTest : public GamePlayTest {
 protected:
  // The old world is destroyed first, because a plain assignment would build the new one while the
  // old still existed. The manager is added after Load but before the first frame, so it is in
  // place when the mission first needs a cutscene.
  void Begin(int level, MissionLayout layout = {}) {
    world.reset();
    world = std::make_unique<MissionWorld>(layout);
    G::SelectedMode = Mode::StoryMode;
    G::LevelNo = level;
    world->Load();
    engine::SceneObject& cutscenes = world->engine().CreateObject("Cutscenes");
    director = cutscenes.AddComponent<engine::TimelinePlayer>();
    auto* manager = cutscenes.AddComponent<game::TimelineManager>();
    manager->playableDirector = director;
    for (int k = 0; k < 18; ++k) {
      auto asset = std::make_shared<engine::TimelineAsset>();
      asset->name = "T" + std::to_string(k);
      // Long enough that no timeline reaches its end within these tests.
      asset->duration = 30;
      // The position in the list equals the number in the name, so "T5" means that entry 5 was
      // chosen.
      manager->Custscens.push_back(asset);
    }
    Frames(1);
  }
  // Gives the name of the asset the director holds, or an empty string before one is chosen. It
  // does not tell whether the timeline is still running.
  std::string Playing() const { return director->playableAsset() ? director->playableAsset()->name : ""; }

  // Belongs to the Cutscenes object of the current world, so it is valid after Begin and goes
  // stale when the world is replaced.
  engine::TimelinePlayer* director = nullptr;
};

TEST_F(StoryModeTest, ConfirmingTheObjectivePlaysTheLevelsOpeningCutscene) {
  Begin(4);
  EXPECT_EQ(timeScale(), 1) << "the game runs behind the panel";
  EXPECT_TRUE(mission().isEnd);
  EXPECT_EQ(Playing(), "");
  mission().OnClickObjectivePanelOk();
  // Entries do not follow level numbers: level 4 opens with entry 5, and level 9 with entry 13.
  EXPECT_EQ(Playing(), "T5");
  EXPECT_FALSE(mission().isEnd);
  EXPECT_FALSE(world->Shown("Canvas/objectivePanel"));
  EXPECT_FALSE(world->Get<engine::AudioSource>("Audio/buttonClickSoundGP").isPlaying()) << "no click in StoryMode";
}

// No button is pressed here. The single frame in Begin is enough, as the level table marks level 9
// to be confirmed at once.
TEST_F(StoryModeTest, LevelNineHasNoObjectiveAndGoesStraightToItsCutscene) {
  Begin(9);
  EXPECT_EQ(Playing(), "T13");
  EXPECT_FALSE(mission().isEnd);
  EXPECT_FALSE(world->Shown("Canvas/objectivePanel"));
}

TEST_F(StoryModeTest, SixKillsInLevelSixPlayItsEndingOnce) {
  // Eight soldiers keep the level from being cleared by the six kills that trigger the ending.
  Begin(6, {.soldiers = 8});
  mission().OnClickObjectivePanelOk();
  world->Kill(5);
  Frames(3);
  EXPECT_EQ(Playing(), "T9");
  world->Kill(1);
  Frames(2);
  EXPECT_EQ(Playing(), "T10");
  // Moves the ending forward so that a restart would show: ten frames from zero would not get back
  // to 5. The kill count stays at six throughout, so the trigger's condition still holds on each
  // frame.
  director->SetTime(5);
  Frames(10);
  EXPECT_GE(director->time(), 5) << "not started over while the label reads 6";
  EXPECT_EQ(Playing(), "T10");
}

}  // namespace
}  // namespace missiontest
