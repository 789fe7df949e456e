#include <string>

#include "GamePlayFixture.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace missiontest {
namespace {

struct Closing {
  int level;
  const char* object;  // the closing's root
  const char* label;   // a typed label of it
  const char* firstWords;
  double seconds;  // from the clear until the cleared panel
};

class ClosingTest : public GamePlayTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, PlaysAfterTheRewardAndEndsOnTheClearedPanel) {
  const Closing& c = GetParam();
  prefs = {{"CurrentCash", 0}};
  Play(Mode::Day, c.level, {.soldiers = 0});
  G::SecurityBreachingLevelClearedStatus = true;  // won whatever the level asks
  Frames(1);
  Seconds(7);  // the victory sequence
  EXPECT_GT(Pref("CurrentCash"), 0) << "paid before the closing";
  EXPECT_TRUE(world->Shown(c.object));
  EXPECT_FALSE(world->Shown("Canvas/Hud"));
  EXPECT_EQ(mission().fpsPlayer->cameraController->GetCamera()->farClipPlane, 0) << "the level goes blank";
  Seconds(0.5);
  EXPECT_EQ(world->Text(c.label).rfind(c.firstWords, 0), 0u) << world->Text(c.label);

  Seconds(c.seconds - 0.52);
  EXPECT_FALSE(world->Shown("Canvas/levelClearedPanel"));
  Frames(1);
  EXPECT_TRUE(world->Shown("Canvas/levelClearedPanel"));
  EXPECT_TRUE(mission().fpsPlayer->paused);
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/missionCompleteSound").isPlaying());
}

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
  Seconds(4 + 3 + 3);
  EXPECT_EQ(world->Text("Cutscene/Level15End/Text2"), "We believe on you our intelligence believes on you.");
  Seconds(2 + 6);
  EXPECT_EQ(world->Text("Cutscene/Level15End/Text2"),
            "So, after what’s happened in city we preferred to remain low profile until your next mission.");
}

TEST_F(GamePlayTest, ClearingDayTwentyUnlocksAirstrikeAndItsClosingShowsTheModePanel) {
  Play(Mode::Day, 20, {.soldiers = 1});
  EXPECT_TRUE(world->Shown("Extras/Level20"));
  world->Kill(1);
  Frames(1);
  Seconds(7);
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

}  // namespace
}  // namespace missiontest
