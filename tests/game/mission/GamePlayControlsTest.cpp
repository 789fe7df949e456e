/*
 * Drives a mission through its button handlers and input actions and checks the panels, clock,
 * time scale, weapon and preferences that result. A test builds a fresh world with Start, which
 * leaves the objective panel up, or with Play, which also confirms it. It then advances simulated
 * time with Seconds or Frames and reads the scene by object path. Values in `prefs` must be set
 * before Start or Play, which write them just before the world starts.
 */
#include <cmath>
#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "kit/input/InputAction.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/system/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace missiontest {
namespace {

class ControlsTest : public GamePlayTest {
 protected:
  // Goes through the current mission on each call, so it does not hold on to the inventory of a
  // world that Start has replaced.
  kit::WeaponInventory& inventory() { return *mission().playerWeapons; }
  bool Marked(int gun) { return world->Shown("Canvas/selectGunPanel/Guns/Gun" + std::to_string(gun) + "/Marker"); }
  int SceneIndex() { return world->engine().scenes().GetActiveScene().buildIndex(); }
  bool Clicked() { return world->Get<engine::AudioSource>("Audio/buttonClickSoundGP").isPlaying(); }
};

TEST_F(ControlsTest, ConfirmingTheObjectiveStartsTheClockWhichPausingHolds) {
  game::GamePlay& m = Start(Mode::Day, 2);
  Seconds(2);
  EXPECT_FLOAT_EQ(m.timeCount, 120) << "the briefing holds the clock";
  m.OnClickObjectivePanelOk();
  EXPECT_TRUE(Clicked());
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/radioChatterSound").isPlaying()) << "the radio as he sets off";
  EXPECT_FALSE(world->Shown("Canvas/objectivePanel"));
  EXPECT_FALSE(m.isEnd);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(m.fpsPlayer->paused);
  // Fifty frames of 0.02 s take one second off the 120, and the tolerance absorbs the rounding of
  // the repeated subtraction.
  Seconds(1);
  EXPECT_NEAR(m.timeCount, 119, 1e-3);
  EXPECT_EQ(world->Text("Canvas/Hud/TimeText"), "01:59");

  m.OnClickPause();
  EXPECT_TRUE(world->Shown("Canvas/pausePanel"));
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(m.fpsPlayer->paused);
  // These five seconds pass at time scale 0, so the clock must still read 119 afterwards.
  Seconds(5);
  EXPECT_NEAR(m.timeCount, 119, 1e-3);
  m.OnClickResume();
  EXPECT_FALSE(world->Shown("Canvas/pausePanel"));
  EXPECT_FALSE(m.fpsPlayer->paused);
  Seconds(1);
  EXPECT_NEAR(m.timeCount, 118, 1e-3);
}

TEST_F(ControlsTest, TheTimerTurnsRedBelowTenSecondsAndWhiteAgainAboveThem) {
  game::GamePlay& m = Play(Mode::Day, 2);
  m.timeCount = 10.5f;
  auto& label = world->Get<engine::Text>("Canvas/Hud/TimeText");
  // 10.5 less 0.4 is 10.1, still ten whole seconds and white. Another 0.2 gives 9.9, which shows
  // as 00:09 in red.
  Seconds(0.4);
  EXPECT_EQ(label.color, engine::Color::White());
  Seconds(0.2);
  EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(label.text, "00:09") << "whole seconds: red as the clock turns to nine";
  m.timeCount += 5;  // a head shot's reward
  // The clock is now near 14.9, and one frame is enough for the label to be coloured again.
  Frames(1);
  EXPECT_EQ(label.color, engine::Color::White());
}

TEST_F(ControlsTest, TheGunPanelMarksTheGunLastChosenAndTheKnifeReturnsToIt) {
  // This preference decides the gun in hand at the start: gun 2 is the one marked when the panel
  // first opens.
  prefs = {{"SelectedVehicle", 2}};
  game::GamePlay& m = Play(Mode::Day, 2);
  Seconds(1);
  // Without an argument the handler opens the panel and stops time. With a gun number it chooses
  // that gun, closes the panel and lets time run.
  m.OnClickGunButton();
  EXPECT_TRUE(world->Shown("Canvas/selectGunPanel"));
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(Marked(2) && !Marked(0) && !Marked(1) && !Marked(3));
  m.OnClickGunButton(1);
  EXPECT_FALSE(world->Shown("Canvas/selectGunPanel"));
  EXPECT_EQ(timeScale(), 1);
  Seconds(1);
  // Inventory indexes run two above the gun numbers: gun 1 is at index 3, and the knife is at
  // index 1.
  EXPECT_EQ(inventory().currentWeaponIndex, 3);
  m.OnClickGunButton();
  EXPECT_TRUE(Marked(1) && !Marked(2));
  // Back closes the panel without choosing, so gun 1 stays the one the knife button returns to
  // below.
  m.OnClickGunSelectionBack();
  EXPECT_FALSE(world->Shown("Canvas/selectGunPanel"));
  EXPECT_EQ(timeScale(), 1);

  auto& face = world->Get<engine::Image>("Canvas/Controls/Knife");
  m.OnClickKnifeButton();
  Seconds(1);
  EXPECT_TRUE(m.knifeEnable);
  EXPECT_EQ(inventory().currentWeaponIndex, 1);
  EXPECT_FALSE(world->Shown("Canvas/Controls/ChangeGun"));
  // The button shows what the next press brings: the gun while the knife is out, and the knife
  // while a gun is out.
  EXPECT_EQ(face.sprite, "gun");
  m.OnClickKnifeButton();
  Seconds(1);
  EXPECT_FALSE(m.knifeEnable);
  EXPECT_EQ(inventory().currentWeaponIndex, 3) << "the gun chosen last, not the garage's";
  EXPECT_TRUE(world->Shown("Canvas/Controls/ChangeGun"));
  EXPECT_EQ(face.sprite, "knife");
}

TEST_F(ControlsTest, NumberKeysAndShiftWithTheWheelChooseOnlyOwnedGuns) {
  // A value of 1 marks a gun as owned. The rifle's 2 does not, which is why Weapon2 is refused
  // further down.
  prefs = {{"Pistol", 1}, {"Shotgun", 1}, {"Rifle", 2}};  // guns 0 and 2 are owned
  game::GamePlay& m = Play(Mode::Day, 2);
  inventory().keysSelect = false;  // as in the mission scene: the mission chooses
  Seconds(1);
  engine::Input& input = engine::Input::Current();
  // Holds the action for two frames so that an update sees it, releases it so that the next press
  // counts as a new one, and then leaves a second for the weapon to change.
  auto press = [&](kit::InputAction key) {
    input.HoldAction(kit::ActionId(key), true);
    Frames(2);
    input.HoldAction(kit::ActionId(key), false);
    Seconds(1);
  };
  press(kit::InputAction::Weapon3);
  EXPECT_EQ(m.selectedWeaponIndex, 2);
  EXPECT_EQ(inventory().currentWeaponIndex, 4);
  press(kit::InputAction::Weapon2);
  EXPECT_EQ(m.selectedWeaponIndex, 2) << "the rifle is not owned";
  EXPECT_EQ(inventory().currentWeaponIndex, 4);
  // From gun 2 the step skips gun 3, which is not owned, and wraps round to gun 0 at inventory
  // index 2.
  press(kit::InputAction::NextWeapon);
  EXPECT_EQ(m.selectedWeaponIndex, 0) << "past the guns not owned, round to the first";
  EXPECT_EQ(inventory().currentWeaponIndex, 2);

  m.OnClickKnifeButton();
  Seconds(1);
  press(kit::InputAction::Weapon3);
  EXPECT_FALSE(m.knifeEnable) << "a gun key puts the knife away";
  EXPECT_EQ(inventory().currentWeaponIndex, 4);
  EXPECT_TRUE(world->Shown("Canvas/Controls/ChangeGun"));

  m.OnClickPause();
  // Weapon1 asks for gun 0, which is owned, so only the pause can be what refuses it.
  press(kit::InputAction::Weapon1);
  EXPECT_EQ(m.selectedWeaponIndex, 2) << "no gun changes behind the pause panel";
  input.ReleaseAll();
}

TEST_F(ControlsTest, ModeButtonsChooseAModeAndOpenLevelSelection) {
  struct Case {
    int button;
    Mode mode;
  };
  for (Case c : {Case{7, Mode::Night}, Case{0, Mode::Night}, Case{2, Mode::Night}, Case{6, Mode::StoryMode},
                 Case{5, Mode::Airstrike}}) {
    // Every case begins in Night, so buttons 6 and 5 must change the mode, while 7, 0 and 2 must
    // end on Night.
    Start(Mode::Night, 3);
    mission().OnClickModeButton(c.button);
    Frames(1);
    EXPECT_EQ(G::SelectedMode, c.mode) << c.button;
    EXPECT_EQ(SceneIndex(), 3) << c.button;
  }
}

TEST_F(ControlsTest, TheLeavingButtonsResumeAndGoWhereTheySay) {
  // `scene` is the build index reached and `levelAfter` the level number then in force. Only the
  // next-level button moves it, from 4 to 5.
  struct Case {
    void (game::GamePlay::*click)();
    int scene;
    int levelAfter;
  };
  for (Case c : {Case{&game::GamePlay::OnClickExit, 1, 4}, Case{&game::GamePlay::OnClickUpgrade, 4, 4},
                 Case{&game::GamePlay::OnClickNextLevel, 3, 5}}) {
    Start(Mode::Day, 4);
    // Pausing first sets the time scale to 0, so the check for 1 after the click shows that the
    // button itself resumed time.
    mission().OnClickPause();
    (mission().*c.click)();
    EXPECT_EQ(timeScale(), 1);
    Frames(1);
    EXPECT_EQ(SceneIndex(), c.scene);
    EXPECT_EQ(G::LevelNo, c.levelAfter);
  }
}

TEST_F(ControlsTest, RestartReloadsTheMissionBehindTheLoadingScreen) {
  game::GamePlay& m = Play(Mode::Day, 2);
  // One kill makes the count differ from 0, so that its reset by the restart can be seen.
  world->Kill(1);
  m.OnClickPause();
  // The reloaded scene has the same build index as the old one, so only the handle tells the two
  // apart.
  const int scene = world->activeSceneHandle();
  m.OnClickRestart();
  m.OnClickRestart();  // a second tap while loading
  EXPECT_TRUE(world->Shown("Canvas/loadingPanel"));
  EXPECT_EQ(timeScale(), 1);
  Frames(2);
  EXPECT_GT(world->Get<engine::Image>("Canvas/loadingPanel/loadingBar").fillAmount(), 0);
  Frames(4);
  EXPECT_NE(world->activeSceneHandle(), scene);
  EXPECT_EQ(SceneIndex(), kMissionScene);
  EXPECT_EQ(G::enemiesKilledCount, 0);
  EXPECT_TRUE(world->Shown("Canvas/objectivePanel"));
  // Keeping the new handle for ten more frames shows that the second tap did not queue another
  // load.
  const int reloaded = world->activeSceneHandle();
  Frames(10);
  EXPECT_EQ(world->activeSceneHandle(), reloaded) << "loaded once";
}

TEST_F(ControlsTest, TheRatePanelComesEveryFifthClearUntilTheStorePageIsOpened) {
  game::GamePlay& m = Start(Mode::Day, 2);
  std::vector<int> shownAt;
  for (int clear = 1; clear <= 10; ++clear) {
    // Hidden before each call, so that a visible panel can only come from that call.
    world->Object("Canvas/ratePanel").SetActive(false);
    m.CallRatePanel();
    if (world->Shown("Canvas/ratePanel")) shownAt.push_back(clear);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{5, 10}));

  m.OnClickRateCross();
  EXPECT_FALSE(world->Shown("Canvas/ratePanel"));
  EXPECT_EQ(Pref("ClickRateUS"), 0);

  // Shown by hand, because the cross has just closed it and the next regular showing is five calls
  // away.
  world->Object("Canvas/ratePanel").SetActive(true);
  m.OnClickRate();
  EXPECT_FALSE(world->Shown("Canvas/ratePanel"));
  EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.com/commando/store"});
  EXPECT_EQ(Pref("ClickRateUS"), 1);
  // Ten calls would normally bring the panel up twice. With ClickRateUS at 1 it stays away.
  for (int clear = 0; clear < 10; ++clear) m.CallRatePanel();
  EXPECT_FALSE(world->Shown("Canvas/ratePanel"));
}

TEST_F(ControlsTest, TheDamageIndicatorPointsAtTheShooterAndFades) {
  game::GamePlay& m = Play(Mode::Day, 2);
  engine::SceneObject& shooter = world->engine().CreateObject("Shooter");
  engine::Transform& me = m.fpsPlayer->transform();
  // Ten units along the player's own right, so the expected angle does not depend on which way the
  // player faces.
  shooter.transform().SetPosition(me.position() + me.right() * 10);
  m.SetEnemyDisplayIndicator(&shooter);
  auto& arrow = world->Get<engine::Image>("Canvas/Hud/Indicator/Arrow");
  Seconds(0.5);
  EXPECT_FLOAT_EQ(arrow.color.a, 1) << "fully shown for the first half second";
  // One second after the hit the alpha is down to 0.5. At that steady rate it reaches 0 at 1.5 s,
  // so the last check at 1.6 s finds nothing left.
  Seconds(0.5);
  EXPECT_NEAR(arrow.color.a, 0.5f, 1e-3);
  const float roll = world->Object("Canvas/Hud/Indicator").transform().localEulerAngles().z;
  // Adding 360 before the remainder folds -90 and 270 into the same 270, whichever form the angle
  // is reported in.
  EXPECT_NEAR(std::fmod(roll + 360, 360.0f), 270, 0.5) << "a shooter on the right turns the arrow -90 degrees";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(arrow.color.a, 0);
}

TEST_F(ControlsTest, TheTrainHornSoundsOnlyWhileTheMissionRuns) {
  game::GamePlay& m = Play(Mode::Day, 2);
  // The loops below last about 350 s, far beyond the level's 120 s, so the clock is raised to keep
  // the mission from ending early.
  m.timeCount = 1000;
  auto& horn = world->Get<engine::AudioSource>("Audio/trainHornSound");
  Seconds(9.98);
  EXPECT_FALSE(horn.isPlaying());
  int heard = 0;
  for (int i = 0; i < 12; ++i) {
    // The first step is the single frame that completes 10 s. After that the horn has a turn every
    // 20 s.
    Seconds(i == 0 ? 0.02 : 20);
    heard += horn.isPlaying() ? 1 : 0;
    // Silenced after each look, so that a horn found playing next time is a new blast.
    horn.Stop();
  }
  EXPECT_GT(heard, 0);
  EXPECT_LT(heard, 12) << "a coin toss each time";
  m.isEnd = true;
  for (int i = 0; i < 6; ++i) {
    Seconds(20);
    EXPECT_FALSE(horn.isPlaying());
  }
}

TEST_F(ControlsTest, ScenePositionAndPauseHelpers) {
  game::GamePlay& m = Play(Mode::Day, 2);
  engine::SceneObject& spot = world->Object("Spawns/Day/Spawn7");
  m.ChangePosition(&spot);
  EXPECT_EQ(m.fpsPlayer->transform().position(), spot.transform().position());
  // Set directly, without the pause panel, so that playerpauseoff alone has to clear it.
  m.fpsPlayer->paused = true;
  m.playerpauseoff();
  EXPECT_FALSE(m.fpsPlayer->paused);
}

}  // namespace
}  // namespace missiontest
