/*
 * Starts missions in a simulated world and checks what start-up leaves behind: the opening
 * cutscene or the briefing, the run-state counters, the player's spawn, the mode's sky and sound,
 * the guns and the kit's hooks. Mode and level are statics and the saved choices are prefs, so
 * each test sets them before the scene starts and reads them. Some tests build the world
 * themselves to fix that order, and the others use the fixture's Start or Play. Frames and Seconds
 * then advance the clock, and checks placed just before and just after a delay pin its length.
 */
#include <algorithm>
#include <string>

#include "GamePlayFixture.h"
#include "game/mission/GamePlay.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/Ladder.h"
#include "kit/world/WaterZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"

namespace missiontest {
namespace {

// Ends in a slash so that a weapon's name, and then a child such as "/Silencer", can be appended
// directly.
constexpr const char* kWeapons = "Player/Lean/Main Camera/Weapons/";

// Takes the bare name of a source under "Audio/". A weapon's own source hangs on the weapon object
// instead and is fetched by its full path.
bool Playing(MissionWorld& w, const std::string& source) { return w.Get<engine::AudioSource>("Audio/" + source).isPlaying(); }

struct Opening {
  int level;
  const char* object;  // the cutscene's root, shown from creation
  const char* voice;
  double seconds;  // until the scene reloads by itself
};

class OpeningTest : public GamePlayTest, public ::testing::WithParamInterface<Opening> {};

// The first block of checks comes before any Frames call, so it describes the scene as loading
// leaves it. The test then runs the opening to its end and follows the reload into the level.
TEST_P(OpeningTest, HoldsTheLevelBackAndReloadsTheSceneWhenItEnds) {
  const Opening& o = GetParam();
  world = std::make_unique<MissionWorld>();
  G::SelectedMode = Mode::Day;
  G::LevelNo = o.level;
  G::enemiesKilledCount = 7;  // left from the last level: the opening does not reset it
  world->Load();

  EXPECT_TRUE(world->Shown(o.object));
  EXPECT_TRUE(Playing(*world, o.voice));
  EXPECT_FALSE(Playing(*world, "forestSound"));
  EXPECT_FALSE(world->Shown("Canvas/Hud"));
  EXPECT_FALSE(world->Shown("Canvas/Controls"));
  EXPECT_FALSE(world->Shown("Player"));
  // During an opening the hidden player is left at this point. An ordinary start moves it to the
  // level's spawn object.
  EXPECT_EQ(world->Object("Player").transform().position(), (engine::Vec3{0, 0, -50}));
  // All twenty Day levels are checked, so neither the chosen level nor a neighbour may show behind
  // the cutscene.
  for (int n = 1; n <= 20; ++n) EXPECT_FALSE(world->Shown("Levels/Day/Level" + std::to_string(n)));
  EXPECT_FALSE(world->Get<kit::WaterZone>("Water/Pond1").enabled());
  EXPECT_FALSE(world->Get<kit::WaterZone>("Water/Pond2").enabled());
  EXPECT_TRUE(world->Get<kit::WaterZone>("Water/Pond3").enabled());
  EXPECT_FALSE(world->Get<kit::Ladder>("Ladder").enabled());

  // The same scene is loaded again at the end, so the handle is what tells the new instance from
  // this one.
  const int scene = world->activeSceneHandle();
  Frames(1);
  // isEnd holds the mission's play back while the time scale stays 1, because the opening itself
  // needs a running clock. Behind a Day briefing isEnd is set too, but there the scale is 0.
  EXPECT_TRUE(mission().isEnd);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(G::enemiesKilledCount, 7);
  EXPECT_FALSE(world->Shown("Canvas/objectivePanel"));
  if (o.level == 1) {
    // Comparing the whole list also fails on a second event, not just on a missing one.
    EXPECT_EQ(Events(), std::vector<std::string>{"Current_Level_1"});
  }

  // Brackets the end of the opening. For level 1 this runs 27 - 0.04 = 26.96 seconds, with no
  // loading panel yet, and two frames later the panel must be up.
  Seconds(o.seconds - 0.04);
  EXPECT_FALSE(world->Shown("Canvas/loadingPanel")) << "still playing";
  EXPECT_EQ(Pref("CutshotScene"), 0);
  Frames(2);
  EXPECT_TRUE(world->Shown("Canvas/loadingPanel"));
  // This pref carries the fact that the opening was played across the reload. At 1, the next start
  // goes to the level instead of the cutscene.
  EXPECT_EQ(Pref("CutshotScene"), 1);
  Frames(5);
  // An assertion, because the checks below describe the new scene and would say nothing useful
  // about the old one.
  ASSERT_NE(world->activeSceneHandle(), scene) << "the scene reloaded";

  // The level itself now starts.
  EXPECT_FALSE(world->Shown(o.object));
  EXPECT_TRUE(world->Shown("Canvas/objectivePanel"));
  EXPECT_TRUE(world->Shown("Player"));
  EXPECT_TRUE(world->Shown("Levels/Day/Level" + std::to_string(o.level)));
  // The leftover 7 lasted through the whole opening and is cleared when the level proper starts.
  // The target of 3 comes from the default layout, as none was passed.
  EXPECT_EQ(G::enemiesKilledCount, 0);
  EXPECT_EQ(G::enemiesToBeKilled, 3);
}

INSTANTIATE_TEST_SUITE_P(DayOpenings, OpeningTest,
                         ::testing::Values(Opening{1, "Cutscene/Level1", "baseUndetAttackSound", 27},
                                           Opening{11, "Cutscene/Level11", "newStoryVoiceSound", 28},
                                           Opening{16, "Cutscene/Level16", "newStoryVoiceSound16to20", 35}));

TEST_F(GamePlayTest, TheLevelOneOpeningTypesItsStorySetsOffTheBaseAndCanBeSkipped) {
  world = std::make_unique<MissionWorld>();
  G::SelectedMode = Mode::Day;
  G::LevelNo = 1;
  world->Start();
  // One letter after start-up shows that the story is typed out over time rather than set whole.
  EXPECT_EQ(world->Text("Cutscene/Level1/StoryText"), "A");
  Seconds(4.2);
  EXPECT_TRUE(world->Get<kit::ExplosiveProp>("Cutscene/Level1/Barrel").detonated);
  EXPECT_TRUE(world->Shown("Cutscene/Level1/Running"));
  // Now 4.2 + 17 = 21.2 seconds in, still short of the 27 at which this opening would end by
  // itself.
  Seconds(17);
  EXPECT_FALSE(world->Shown("Cutscene/Level1/Running"));
  EXPECT_FALSE(world->Shown("Cutscene/Level1/Shooting"));
  // rfind with position 0 can match at the very start only, so this is a prefix test. It lets a
  // half-typed line be checked.
  EXPECT_EQ(world->Text("Cutscene/Level1/StoryText").rfind("Use ", 0), 0u) << "typing the last line";

  const int scene = world->activeSceneHandle();
  // Skipping stores the pref at once, while the reload needs a few frames more.
  mission().OnClickSkip();
  EXPECT_EQ(Pref("CutshotScene"), 1);
  Frames(5);
  EXPECT_NE(world->activeSceneHandle(), scene);
  EXPECT_TRUE(world->Shown("Canvas/objectivePanel"));
  Seconds(10);
  EXPECT_EQ(Pref("CutshotScene"), 1) << "the level does not play its opening again";
}

TEST_F(GamePlayTest, StartUpResetsTheRunStateAndCountsTheLevelsEnemiesAndVictims) {
  world = std::make_unique<MissionWorld>(MissionLayout{.soldiers = 4, .victims = 2});
  G::SelectedMode = Mode::Day;
  G::LevelNo = 2;
  // The nines are deliberately stale values: a counter that start-up forgot to write would still
  // show 9 below.
  G::enemiesKilledCount = G::victomKilledCount = G::helicopterDestroyedCount = 9;
  G::enemiesToBeKilled = G::victomToBeKilled = G::helicoptersToBeDestroyed = 9;
  G::SecurityBreaching = G::SecurityBreachingLevelClearedStatus = true;
  engine::PlayerPrefs::SetInt("CutshotScene", 1);
  world->Start();

  EXPECT_EQ(G::enemiesToBeKilled, 4);
  EXPECT_EQ(G::victomToBeKilled, 2);
  // One sum covers four counters that should all be 0. A leftover 9 in one of them makes the total
  // 9.
  EXPECT_EQ(G::enemiesKilledCount + G::victomKilledCount + G::helicopterDestroyedCount + G::helicoptersToBeDestroyed, 0);
  EXPECT_TRUE(G::ApplyDamage);
  EXPECT_FALSE(G::SecurityBreaching || G::SecurityBreachingLevelClearedStatus);

  EXPECT_TRUE(world->Shown("Player"));
  // Compared with the spawn object rather than fixed numbers, so the layout may move its spawns
  // without breaking the test.
  EXPECT_EQ(world->Object("Player").transform().position(), world->Object("Spawns/Day/Spawn2").transform().position());
  EXPECT_TRUE(world->Shown("Levels/Day/Level2"));
  EXPECT_FALSE(world->Shown("Levels/Day/Level1"));
  EXPECT_TRUE(world->Shown("Canvas/Hud"));

  game::GamePlay& m = mission();
  // Reward, time and timer text are those of the level table's second shared row: 400 cash and 120
  // seconds, shown as "02:00".
  EXPECT_EQ(m.levelReward, 400);
  EXPECT_EQ(m.levelTime, 120);
  EXPECT_EQ(world->Text("Canvas/Hud/TimeText"), "02:00");
  EXPECT_EQ(world->Text("Canvas/objectivePanel/missionNo"), "Mission  2");
  EXPECT_TRUE(world->Shown("Canvas/objectivePanel"));
  // Typing depends on the game clock, which the briefing stops, so just the first letter is out.
  // The pause panel's copy is written whole at once.
  EXPECT_EQ(world->Text("Canvas/objectivePanel/Objective").size(), 1u) << "typing waits while paused";
  EXPECT_EQ(world->Text("Canvas/pausePanel/missionStatementPaused"), "Objective\n" + m.missionStatementString);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(m.fpsPlayer->paused);
  EXPECT_TRUE(m.isEnd);
  EXPECT_EQ(m.playerMaxHitPoints, 100);
  EXPECT_FALSE(world->Shown("Rain"));
  EXPECT_EQ(Events(), std::vector<std::string>{"Current_Level_2"});
}

// The layout holds no victims, so the target of 1 can come from the level table alone. Victims
// present are added on top: two of them would make 1 + 2 = 3.
TEST_F(GamePlayTest, TheLevelTablesVictimOfLevelNineteenIsAddedToTheVictimsPresent) {
  Start(Mode::Day, 19, {.soldiers = 2, .victims = 0});
  EXPECT_EQ(G::victomToBeKilled, 1) << "the victim waiting inside the level-19 object is not counted at start";
  EXPECT_EQ(G::enemiesToBeKilled, 2);
  EXPECT_TRUE(mission().level19Check);
}

struct ModeLook {
  Mode mode;
  int level;
  const char* levelObject;
  const char* spawn;
  const char* sky;
  // One grey level, used for red, green and blue alike.
  float ambient;
  const char* ambientClip;
  bool rain;
};

class ModeStartTest : public GamePlayTest, public ::testing::WithParamInterface<ModeLook> {};

TEST_P(ModeStartTest, PlacesThePlayerAndLevelFromTheModesContainersUnderItsSky) {
  const ModeLook& m = GetParam();
  Start(m.mode, m.level);
  EXPECT_TRUE(world->Shown(m.levelObject));
  EXPECT_EQ(world->Object("Player").transform().position(), world->Object(m.spawn).transform().position());
  // The next line dereferences the skybox, so a missing one has to stop the test here.
  ASSERT_TRUE(engine::RenderSettings::skybox);
  EXPECT_EQ(engine::RenderSettings::skybox->name, m.sky);
  EXPECT_EQ(engine::RenderSettings::ambientLight, (engine::Color{m.ambient, m.ambient, m.ambient, 1}));
  auto& forest = world->Get<engine::AudioSource>("Audio/forestSound");
  ASSERT_TRUE(forest.clip);
  EXPECT_EQ(forest.clip->name(), m.ambientClip);
  EXPECT_TRUE(forest.isPlaying());
  EXPECT_EQ(world->Shown("Rain"), m.rain);
  // StoryMode is the exception in the checks that follow: it shows the rig camera, turns Pond2 and
  // the rocks off and leaves the clock running. Pond3 and the hills are the same in each mode
  // tested.
  EXPECT_EQ(world->Shown("RigCamera"), m.mode == Mode::StoryMode);
  const bool story = m.mode == Mode::StoryMode;
  EXPECT_EQ(world->Get<kit::WaterZone>("Water/Pond2").enabled(), !story);
  EXPECT_TRUE(world->Get<kit::WaterZone>("Water/Pond3").enabled());
  EXPECT_EQ(world->Shown("Environment/Rocks"), !story);
  EXPECT_TRUE(world->Shown("Environment/Hills"));
  EXPECT_EQ(timeScale(), story ? 1 : 0) << "StoryMode plays on behind its objective";
}

// CommandoNight has no containers of its own here: it takes ChiefRescue's levels and spawns and
// puts the night sky, dimmer light and rain over them. Night reaches level 33 because its levels
// run to 40.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeStartTest,
    ::testing::Values(
        ModeLook{Mode::Day, 5, "Levels/Day/Level5", "Spawns/Day/Spawn5", "DaySky", 1, "forestDay", false},
        ModeLook{Mode::Night, 33, "Levels/Night/Level33", "Spawns/Night/Spawn33", "NightSky", 0.5f, "forestNight", true},
        ModeLook{Mode::ChiefRescue, 4, "Levels/ChiefRescue/Level4", "Spawns/ChiefRescue/Spawn4", "DaySky", 1,
                 "forestDay", false},
        ModeLook{Mode::CommandoNight, 11, "Levels/ChiefRescue/Level11", "Spawns/ChiefRescue/Spawn11", "NightSky", 0.5f,
                 "forestNight", true},
        ModeLook{Mode::Airstrike, 7, "Levels/Airstrike/Level7", "Spawns/Airstrike/Spawn7", "DaySky", 1, "forestDay",
                 false},
        ModeLook{Mode::StoryMode, 2, "Levels/Story/Level2", "Spawns/Story/Spawn2", "Snow", 1, "forestDay", false}));

TEST_F(GamePlayTest, CommandoNightTakesTheChiefRescueTextWithoutItsSecurityBreachAndAnExtraMinute) {
  game::GamePlay& m = Start(Mode::CommandoNight, 11);
  EXPECT_FALSE(G::SecurityBreaching);
  // Shared row 11 gives 280 seconds and the night minute adds 60. 340 seconds is 5 whole minutes
  // and 40 seconds, hence "05:40".
  EXPECT_EQ(m.levelTime, 340);
  EXPECT_EQ(world->Text("Canvas/Hud/TimeText"), "05:40");
  // Without this check the comparison below would also pass with an empty text on both sides.
  EXPECT_FALSE(m.missionStatementStringChiefRescueMode.empty());
  EXPECT_EQ(world->Text("Canvas/pausePanel/missionStatementPaused"), "Objective\n" + m.missionStatementStringChiefRescueMode);
}

TEST_F(GamePlayTest, OnlyASilencerSwitchedOnWithOneFiresSilently) {
  // The value 2 stands for a silencer that is not switched on, so a plain non-zero test would be
  // wrong. SelectedVehicle 1 brings the rifle out first.
  prefs = {{"PistolSilencerEnable", 2}, {"RifleSilencerEnable", 1}, {"SelectedVehicle", 1}};
  Play(Mode::Day, 2);
  Frames(1);
  auto& pistol = world->Get<kit::Weapon>(std::string(kWeapons) + "Pistol");
  auto& rifle = world->Get<kit::Weapon>(std::string(kWeapons) + "Rifle");
  EXPECT_FALSE(pistol.silentShot);
  EXPECT_TRUE(rifle.silentShot);
  ASSERT_TRUE(rifle.fireSound);
  EXPECT_EQ(rifle.fireSound->name(), "silencedShot");
  EXPECT_TRUE(world->Shown(std::string(kWeapons) + "Rifle/Silencer"));

  // The pistol is not in hand yet. The button selects it, and the second that follows lets the
  // change finish before its sound is read.
  mission().OnClickGunButton(0);
  Seconds(1);
  ASSERT_EQ(mission().playerWeapons->currentWeapon.Get(), &pistol);
  ASSERT_TRUE(pistol.fireSound);
  EXPECT_EQ(pistol.fireSound->name(), "pistolShot");
  EXPECT_FALSE(world->Shown(std::string(kWeapons) + "Pistol/Silencer"));
  EXPECT_TRUE(pistol.Fire());
  EXPECT_TRUE(world->Get<engine::AudioSource>(std::string(kWeapons) + "Pistol").isPlaying()) << "heard";
}

// One garage choice with one upgrade. Range and clip are both listed as expected afterwards,
// although a row upgrades just one of them.
struct Upgrade {
  int gun;  // the garage's choice
  const char* key;
  int level;
  const char* weapon;
  float range;
  int clip;
};

class UpgradeTest : public GamePlayTest, public ::testing::WithParamInterface<Upgrade> {};

TEST_P(UpgradeTest, TheChosenGunComesOutAndTakesTheGaragesUpgradesHalfASecondLater) {
  const Upgrade& u = GetParam();
  prefs = {{"SelectedVehicle", u.gun}, {u.key, u.level}};
  Start(Mode::Day, 2);
  auto& inventory = *mission().playerWeapons;
  auto& weapon = world->Get<kit::Weapon>(std::string(kWeapons) + u.weapon);
  EXPECT_EQ(inventory.currentWeapon.Get(), &weapon);
  // The inventory index runs two ahead of the garage's numbering, so gun 1 is found at index 3,
  // while selectedWeaponIndex keeps the garage's own number.
  EXPECT_EQ(inventory.currentWeaponIndex, u.gun + 2);
  EXPECT_TRUE(std::all_of(inventory.weapons.begin(), inventory.weapons.end(), [](auto& w) { return w->carried; }));
  EXPECT_EQ(mission().selectedWeaponIndex, u.gun);

  mission().OnClickObjectivePanelOk();  // the briefing holds the clock, and with it the upgrade
  Seconds(0.46);
  // Tests the pair, because one value may already be right before the upgrade. The sniper's range
  // upgrade leaves its clip at 2, and its magazine upgrade leaves its range at 150.
  EXPECT_FALSE(weapon.range == u.range && weapon.clipSize == u.clip) << "not yet";
  Seconds(0.04);
  EXPECT_EQ(weapon.range, u.range);
  EXPECT_EQ(weapon.clipSize, u.clip);
}

INSTANTIATE_TEST_SUITE_P(Garage, UpgradeTest,
                         ::testing::Values(Upgrade{1, "RifleMagzine", 2, "Rifle", 150, 32},
                                           // Sniper s is the garage's gun s + 5, so its range upgrade reaches it.
                                           Upgrade{5, "SniperRange", 2, "Sniper", 170, 2},
                                           Upgrade{5, "SniperMagzine", 3, "Sniper", 150, 5},
                                           Upgrade{6, "MarksmanRange", 1, "Marksman", 190, 4}));

TEST_F(GamePlayTest, GunButtonsOpenOnlyForGunsOwned) {
  // Ownership is the value 1 exactly. The rifle, gun 1, holds 2 and stays locked, and gun 3 has no
  // entry here and is locked as well.
  prefs = {{"Pistol", 1}, {"Shotgun", 1}, {"Rifle", 2}};
  Start(Mode::Day, 2);
  for (int i = 0; i < 4; ++i) {
    const std::string button = "Canvas/selectGunPanel/Guns/Gun" + std::to_string(i);
    const bool owned = i == 0 || i == 2;
    EXPECT_EQ(world->Get<engine::Button>(button).interactable, owned) << button;
    EXPECT_EQ(world->Shown(button + "/Lock"), !owned) << button;
  }
  EXPECT_TRUE(world->Get<engine::Button>("Canvas/selectGunPanel/Guns/Back").interactable);
}

TEST_F(GamePlayTest, KillsAreCountedIntoTheRunStateAsTheRagdollsFall) {
  Play(Mode::Day, 3, {.soldiers = 3, .victims = 1});
  world->Kill(2);
  // The second argument turns the kill into a victim's. It raises the victims' counter but writes
  // the same log line, so 2 + 1 = 3 lines are expected.
  world->Kill(1, true);
  EXPECT_EQ(G::enemiesKilledCount, 2);
  EXPECT_EQ(G::victomKilledCount, 1);
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(), [](auto& l) { return l.text == "Enemy Killed 002"; }), 3);
  // The counters change with the kill itself, while the HUD label is checked after a further
  // frame.
  Frames(1);
  EXPECT_EQ(world->Text("Canvas/Hud/killsText"), "3");
}

// The hooks are reached through the engine, which outlives the scene, so one left behind could
// call into a mission that is gone. They are checked as set first, or the later checks would prove
// nothing.
TEST_F(GamePlayTest, LeavingTheMissionTakesItsKitHooksWithIt) {
  Play(Mode::Day, 3, {.soldiers = 2});
  EXPECT_TRUE(kit::KitHooks::Of(world->engine()).damageListener);
  EXPECT_TRUE(kit::KitHooks::Of(world->engine()).missionStartGun);
  world->engine().scenes().LoadScene(1);
  Frames(1);
  EXPECT_EQ(game::GamePlay::Current(), nullptr);
  EXPECT_FALSE(kit::KitHooks::Of(world->engine()).damageListener);
  EXPECT_FALSE(kit::KitHooks::Of(world->engine()).missionStartGun);
}

}  // namespace
}  // namespace missiontest
