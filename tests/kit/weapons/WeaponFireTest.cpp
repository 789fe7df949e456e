#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"

namespace kittest {
namespace {

// A rifle of 5 rounds, 0.1 s apart, reloading in 1 s; the controls are written here.
class WeaponFireTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    rig = WeaponRig::Build(engine, {"Knife", "Rifle", "Pistol"});
    rig.input->SetEnabled(false);
    rifle = &rig.At(2);
    rifle->fireRate = 0.1f;
    rifle->roundsLeft = rifle->clipSize = rifle->reloadAmount = 5;
    rifle->reloadTime = 1;
    Frames(1);
  }

  // Frame numbers (from 0) in which a shot went off.
  std::vector<int> ShotFrames(kit::Weapon& w, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      int before = w.shotsFired;
      Frames(1);
      if (w.shotsFired != before) out.push_back(i);
    }
    return out;
  }

  WeaponRig rig;
  kit::Weapon* rifle = nullptr;
};

TEST_F(WeaponFireTest, HeldTriggerFiresAtTheFireRateEmptiesTheClipAndReloads) {
  rig.input->fireHold = true;
  std::vector<int> shots = ShotFrames(*rifle, 100);
  // Five shots 5 frames apart; the reload ends after the updates of frame 70, so the
  // next shot goes in the frame after.
  std::vector<int> expected = {0, 5, 10, 15, 20, 71, 76, 81, 86, 91};
  EXPECT_EQ(shots, expected);
  EXPECT_TRUE(rifle->reloading);
  EXPECT_EQ(rifle->roundsLeft, 0);
}

TEST_F(WeaponFireTest, SemiAutomaticFiresOncePerPress) {
  rifle->semiAuto = true;
  rig.input->fireHold = true;
  rig.input->firePress = true;
  EXPECT_EQ(ShotFrames(*rifle, 20), std::vector<int>{0});
  rig.input->firePress = true;
  Frames(1);
  EXPECT_EQ(rifle->shotsFired, 2);
  rig.input->firePress = true;  // pressed again at once: the fire rate holds it back
  Frames(1);
  EXPECT_EQ(rifle->shotsFired, 2);
}

TEST_F(WeaponFireTest, ReloadLoadsItsAmountPerReloadTimeUntilTheClipIsFull) {
  rifle->roundsLeft = 1;
  rifle->reloadAmount = 2;
  rig.input->reloadPress = true;
  Frames(1);
  EXPECT_TRUE(rifle->reloading);
  EXPECT_FALSE(rifle->CanFire());
  Frames(49);
  EXPECT_EQ(rifle->roundsLeft, 1);
  Frames(1);
  EXPECT_EQ(rifle->roundsLeft, 3);
  Frames(50);
  EXPECT_EQ(rifle->roundsLeft, 5);
  EXPECT_FALSE(rifle->reloading);
  EXPECT_TRUE(rifle->CanFire());
}

TEST_F(WeaponFireTest, SelectingLowersThenRaisesAndNothingFiresMeanwhile) {
  rig.inventory->switchTime = 0.4f;
  rig.inventory->SelectWeapon(3);
  EXPECT_TRUE(rig.inventory->switching);
  EXPECT_FALSE(rifle->Fire());
  Frames(9);  // lowering
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 2);
  EXPECT_TRUE(rifle->gameObject().activeSelf());
  Frames(1);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 3);
  EXPECT_FALSE(rifle->gameObject().activeSelf());
  EXPECT_TRUE(rig.At(3).gameObject().activeSelf());
  EXPECT_FALSE(rig.At(3).Fire());
  Frames(10);
  EXPECT_FALSE(rig.inventory->switching);
  EXPECT_TRUE(rig.At(3).Fire());

  // A weapon not carried is not taken out; the number keys reach the knife.
  rig.At(2).carried = false;
  rig.inventory->SelectWeapon(2);
  EXPECT_FALSE(rig.inventory->switching);
  rig.input->selectWeaponPress = 1;
  Frames(25);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 1);
}

}  // namespace
}  // namespace kittest
