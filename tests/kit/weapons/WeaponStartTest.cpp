/*
 * Checks what happens to a weapon as it comes out: which one is chosen at the start, which table
 * values and upgrades it takes after half a second, how its silencer and sound are fitted, and how
 * a sniper's scope follows the slider. The tests steer the game side through KitHooks, run frames,
 * then read the public fields of the weapons and the inventory. The two table tests make a world
 * for each case; the others use the fixture's own engine.
 */
#include <optional>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace kittest {
namespace {

class WeaponStartTest : public ::testing::Test, public KitWorld {};

// missionGun counts from 0 and leaves out the knife, while positions count from 1 and include it,
// so gun 0 is at position 2 and gun 2 at position 4.
struct StartCase {
  std::optional<int> missionGun;  // nullopt: outside the mission
  int expectedPosition;
  bool warns;
};

TEST_F(WeaponStartTest, InTheMissionEveryWeaponIsCarriedAndTheGaragesGunComesOut) {
  const StartCase cases[] = {
      {std::nullopt, 3, false},  // startPosition
      {0, 2, false},
      {2, 4, false},
      {9, 2, true},  // no such gun: the first gun, with a warning
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.missionGun ? *c.missionGun : -1);
    // A new world for each case, so hooks and carried flags set for one case do not reach the
    // next.
    KitWorld world;
    // Must exist before the frame below, which is where the warning is logged.
    engine::LogCapture log;
    WeaponRig rig = WeaponRig::Build(world.engine, {"Knife", "Pistol", "Rifle", "Shotgun"});
    rig.inventory->startPosition = 3;
    // Build marks every weapon carried; clearing that lets the checks below see whether the start
    // itself hands them out.
    for (kit::Weapon* w : rig.weapons) w->carried = false;
    rig.At(3).carried = true;
    if (c.missionGun) {
      rig.At(2).carried = true;
      // The number is copied into the hook, so the hook does not depend on the loop's case.
      EditHooks(world.engine, [g = *c.missionGun](kit::KitHooks& h) { h.missionStartGun = [g] { return std::optional<int>(g); }; });
    }
    world.Frames(1);
    EXPECT_EQ(rig.inventory->currentWeaponIndex, c.expectedPosition);
    EXPECT_EQ(rig.inventory->currentWeapon.Get(), &rig.At(c.expectedPosition));
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(rig.At(p).gameObject().activeSelf(), p == c.expectedPosition) << "position " << p;
      // Outside the mission position 3 alone stays carried; with a mission gun all four are, even
      // when the index is bad.
      EXPECT_EQ(rig.At(p).carried, c.missionGun.has_value() || p == 3) << "position " << p;
    }
    EXPECT_EQ(log.Contains("WeaponInventory: no weapon for gun index 9"), c.warns);
  }
}

// Built as the scene sets them: range 100, 20 rounds left of a 30-round clip, 30 per
// reload, and an extra-zoom slider from 1 to 50.
struct UpgradeCase {
  bool sniper;
  int sniperIndex;
  int magazineLevel;
  int rangeLevel;
  float range;
  // A magazine level from the table's valid ones is added to all three: level 2 turns 20, 30, 30
  // into 22, 32, 32, while levels 6 and -1 leave them alone.
  int roundsLeft, clipSize, reloadAmount;
  float zoomMin, zoomMax;
};

TEST_F(WeaponStartTest, HalfASecondAfterComingOutAWeaponTakesTheSniperTableAndTheGaragesUpgrades) {
  const UpgradeCase cases[] = {
      {true, 0, 0, 0, 150, 2, 2, 2, 15, 25},
      {true, 1, 3, 2, 200, 7, 7, 7, 12, 23},
      {true, 2, 0, 0, 250, 6, 6, 6, 11, 20},
      {true, 3, 0, 0, 300, 8, 8, 8, 8, 18},
      {true, 4, 1, 0, 350, 11, 11, 11, 5, 16},
      {true, 5, 0, 0, 1000, 12, 12, 12, 2, 12},
      {true, 6, 5, 1, 1010, 17, 17, 17, 2, 12},
      {true, 7, 6, 1, 110, 20, 30, 30, 1, 50},  // outside the table; level 6 is no level
      {false, 0, 2, 3, 100, 22, 32, 32, 1, 50},  // only snipers take range
      {false, 0, -1, 0, 100, 20, 30, 30, 1, 50},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sniper " << c.sniper << " index " << c.sniperIndex << " magazine "
                                    << c.magazineLevel << " range " << c.rangeLevel);
    KitWorld world;
    WeaponRig rig = WeaponRig::Build(world.engine, {"Knife", "Gun"});
    auto* slider = world.engine.CreateObject("ExtraZoom").AddComponent<engine::Slider>();
    slider->min = 1;
    slider->max = 50;
    // Differs from every zoomMax in the table, so a slider that was moved can be told from one
    // left alone.
    slider->SetValue(10);
    kit::Weapon& gun = rig.At(2);
    gun.sniper = c.sniper;
    gun.sniperIndex = c.sniperIndex;
    gun.range = 100;
    gun.roundsLeft = 20;
    gun.clipSize = gun.reloadAmount = 30;
    gun.extraZoomSlider = slider;
    EditHooks(world.engine, [&](kit::KitHooks& h) {
      // The knife is given level 0, so the level under test reaches just the gun.
      h.magazineUpgradeLevel = [&](const kit::Weapon& w) { return &w == &gun ? c.magazineLevel : 0; };
      h.rangeUpgradeLevel = [&](const kit::Weapon&) { return c.rangeLevel; };
    });

    // At 0.02 s a frame, 24 frames stop just short of the half second and the 25th reaches it,
    // which pins the moment the values change.
    world.Frames(24);  // 0.48 s
    EXPECT_FLOAT_EQ(gun.range, 100);
    world.Frames(1);
    EXPECT_FLOAT_EQ(gun.range, c.range);
    EXPECT_EQ(gun.roundsLeft, c.roundsLeft);
    EXPECT_EQ(gun.clipSize, c.clipSize);
    EXPECT_EQ(gun.reloadAmount, c.reloadAmount);
    if (c.sniper) {
      EXPECT_FLOAT_EQ(slider->min, c.zoomMin);
      EXPECT_FLOAT_EQ(slider->max, c.zoomMax);
      // The slider goes to its widest view, also for index 7, which keeps the 1 to 50 limits but
      // still moves from 10 to 50.
      EXPECT_FLOAT_EQ(slider->value(), c.zoomMax);
    } else {
      EXPECT_FLOAT_EQ(slider->value(), 10);
    }

    // Out again after the knife: the same values, not the upgrades twice.
    rig.inventory->SelectNow(1);
    // Coming out starts the half-second wait again, so the time below lets the values be applied a
    // second time. Added twice, magazine level 2 would give a clip of 34 instead of 32.
    rig.inventory->SelectNow(2);
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(gun.range, c.range);
    EXPECT_EQ(gun.clipSize, c.clipSize);
    EXPECT_EQ(gun.reloadAmount, c.reloadAmount);
    EXPECT_EQ(gun.roundsLeft, c.roundsLeft);
  }
}

TEST_F(WeaponStartTest, InTheMissionTheSilencerAndShotSoundFollowTheSilentShotFlag) {
  WeaponRig rig = WeaponRig::Build(engine, {"Knife", "Pistol", "Rifle"});
  auto plain = engine::AudioClip::Create("shot", 0.2);
  auto silenced = engine::AudioClip::Create("silenced", 0.2);
  for (kit::Weapon* w : rig.weapons) {
    w->silencer = &engine.CreateObject(w->gunName + "Silencer", &w->gameObject());
    // The order matters: the plain sound is first and the silenced one second.
    w->fireSounds = {plain, silenced};
  }
  rig.At(1).silentShot = true;  // the knife is never fitted
  rig.At(2).silentShot = true;
  EditHooks(engine, [](kit::KitHooks& h) { h.missionScene = [] { return true; }; });
  // Each weapon is brought out in turn and given a frame, since the fitting is done for the weapon
  // that comes out.
  for (int p = 1; p <= 3; ++p) {
    rig.inventory->SelectNow(p);
    Frames(1);
  }
  // Still active as it was created, and with no shot sound chosen: together these show that the
  // knife was passed over despite its flag.
  EXPECT_TRUE(rig.At(1).silencer->activeSelf());
  EXPECT_EQ(rig.At(1).fireSound, nullptr);
  EXPECT_TRUE(rig.At(2).silencer->activeSelf());
  EXPECT_EQ(rig.At(2).fireSound, silenced);
  EXPECT_FALSE(rig.At(3).silencer->activeSelf());
  EXPECT_EQ(rig.At(3).fireSound, plain);
}

TEST_F(WeaponStartTest, ASniperZoomsToTheSliderAndShowsTheChosenScopePicture) {
  WeaponRig rig = WeaponRig::Build(engine, {"Knife", "Sniper"});
  // Keeps the input component from replacing the presses written here.
  rig.input->SetEnabled(false);
  auto* slider = engine.CreateObject("ExtraZoom").AddComponent<engine::Slider>();
  auto* overlay = engine.CreateObject("Scope").AddComponent<engine::Image>();
  kit::Weapon& sniper = rig.At(2);
  sniper.sniper = true;
  sniper.sniperIndex = 2;
  sniper.extraZoomSlider = slider;
  sniper.scopeOverlay = overlay;
  sniper.scopePictures = {"scope_day", "scope_story"};
  sniper.scopePicture = 1;
  // Longer than the half-second wait, so the table row for index 2 has set the slider to 11 to 20
  // with its value at 20. That is the field of view expected on zooming below.
  Seconds(0.6);
  EXPECT_FALSE(overlay->gameObject().activeSelf());

  rig.input->zoomPress = true;
  Frames(1);
  EXPECT_TRUE(sniper.zoomed);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_EQ(overlay->sprite, "scope_story");
  EXPECT_FLOAT_EQ(rig.camera->GetComponent<engine::Camera>()->fieldOfView, 20);
  // While zoomed the camera follows the slider from frame to frame, without a new press.
  slider->SetValue(12);
  Frames(1);
  EXPECT_FLOAT_EQ(rig.camera->GetComponent<engine::Camera>()->fieldOfView, 12);

  // The same press works as a toggle, so the second one leaves the scope and restores the normal
  // field of view.
  rig.input->zoomPress = true;
  Frames(1);
  EXPECT_FALSE(sniper.zoomed);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.camera->GetComponent<engine::Camera>()->fieldOfView, rig.view->normalFieldOfView);

  // The level's end turns the view to third person, which takes the scope off for good.
  rig.input->zoomPress = true;
  Frames(1);
  ASSERT_TRUE(sniper.zoomed);
  rig.view->thirdPerson = true;
  Frames(1);
  EXPECT_FALSE(sniper.zoomed);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  // Back in first person the scope must stay off until another press.
  rig.view->thirdPerson = false;
  Frames(1);
  EXPECT_FALSE(sniper.zoomed);
}

}  // namespace
}  // namespace kittest
