#include <optional>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "WeaponRig.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "platform/ui/Slider.h"

namespace kittest {
namespace {

// The shipped player template on the shooting range, loaded as the game loads scenes;
// a target stands 10 m ahead on the characters' layer.
class PlayerTemplateTest : public ::testing::Test {
 protected:
  void Start() {
    player = &range.Get<kit::PlayerController>("Player");
    range.Get<kit::InputComponent>("Player").SetEnabled(false);
    range.Frames(1);
    inventory = kit::WeaponInventory::Of(*player);
    ASSERT_NE(inventory, nullptr);
  }

  ArenaWorld range{"scenes/player_range.json"};
  kit::PlayerController* player = nullptr;
  kit::WeaponInventory* inventory = nullptr;
};

TEST_F(PlayerTemplateTest, ThePlayerStandsArmedWithTheKnifeFirstAndTheSnipersWhereTheGarageCountsThem) {
  Start();
  range.Seconds(1);
  EXPECT_TRUE(player->body->grounded);
  EXPECT_EQ(player->gameObject().tag, "Player");
  EXPECT_EQ(player->gameObject().layer, 11);
  ASSERT_GE(inventory->weapons.size(), 3u);
  EXPECT_EQ(inventory->WeaponAt(1)->gunName, "Knife");
  EXPECT_TRUE(inventory->WeaponAt(1)->melee);
  // Sniper s is gun index s + 5, at inventory position s + 7: the range upgrade finds it there.
  for (int p = 2; p <= static_cast<int>(inventory->weapons.size()); ++p) {
    const kit::Weapon& w = *inventory->WeaponAt(p);
    const bool sniperGun = p >= 7 && p <= 11;
    EXPECT_EQ(w.sniper, sniperGun) << w.gunName;
    if (sniperGun) EXPECT_EQ(w.sniperIndex, p - 7) << w.gunName;
  }
  EXPECT_EQ(inventory->currentWeapon.Get(), inventory->WeaponAt(inventory->startPosition));

  // The gun in hand hits what the view is turned to.
  auto& target = range.Get<kit::DamageReceiver>("Target");
  player->cameraController->LookAt(target.transform().position());
  ASSERT_TRUE(inventory->currentWeapon->Fire());
  EXPECT_FLOAT_EQ(target.hitPoints, 1000 - inventory->currentWeapon->damage);
  EXPECT_TRUE(player->hitMarkerShown());
}

TEST_F(PlayerTemplateTest, InTheMissionTheGaragesSniperComesOutWithItsTableValues) {
  EditHooks(range.engine(), [](kit::KitHooks& h) { h.missionStartGun = [] { return std::optional<int>(5); }; });
  Start();
  kit::Weapon& sniper = *inventory->currentWeapon;
  ASSERT_TRUE(sniper.sniper);
  EXPECT_EQ(inventory->currentWeaponIndex, 7);
  range.Seconds(0.5);
  EXPECT_FLOAT_EQ(sniper.range, 150);
  EXPECT_EQ(sniper.clipSize, 2);
  EXPECT_FLOAT_EQ(sniper.extraZoomSlider->value(), 25);
}

}  // namespace
}  // namespace kittest
