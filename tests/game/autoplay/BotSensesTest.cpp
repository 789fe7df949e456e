/*
 * Places soldiers around a player and a wall and checks what BotSenses knows of them after a few
 * looks. Known finds a soldier's record by his root object, and its flags tell apart being in
 * view, remembered, lost and gone. The senses take their time from the caller, so a test can let a
 * memory age without running frames.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/autoplay/BotSenses.h"

namespace {

using engine::Vec3;
using game::BotSenses;
using game::SeenThing;
using kittest::PlayerRig;
using kittest::SoldierRig;

// The player at the origin looking along +z; a wall 15 m ahead, right of his line.
class BotSensesTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    // The wall spans x from 2 to 14. The line from the player to (8, 25) crosses z = 15 at x = 4.8
    // and is blocked; the one to (-3, 30) crosses it at x = -1.5 and is clear.
    Box("Wall", {8, 1.5f, 15}, {12, 3, 0.5f});
    player = PlayerRig::Build(engine, {});
    player.input->SetEnabled(false);
    Frames(1);
  }
  // Three looks, so everything in view has had its turn.
  void Look() {
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      now += kFrame;
      senses.Update(engine, *player.controller, now);
    }
  }
  // Null when the senses have no record of the soldier. The pointer leads into their own list, so
  // the tests ask again after each look instead of keeping it.
  const SeenThing* Known(const SoldierRig& s) const {
    for (const SeenThing& t : senses.things()) {
      if (t.object.Get() == s.root) return &t;
    }
    return nullptr;
  }

  PlayerRig player;
  BotSenses senses;
  // The clock handed to the senses, moved on by one frame at each look.
  double now = 0;
};

TEST_F(BotSensesTest, ItSeesWhatIsInViewInTheOpenAndNothingBehindAWallOrItsBack) {
  SoldierRig open = SoldierRig::Build(engine, "Open", {-3, 0, 30});
  SoldierRig hidden = SoldierRig::Build(engine, "Hidden", {8, 0, 25});
  SoldierRig behind = SoldierRig::Build(engine, "Behind", {0, 0, -20});
  for (SoldierRig* s : {&open, &hidden, &behind}) s->ai->Stop();
  Look();
  ASSERT_NE(Known(open), nullptr);
  EXPECT_TRUE(Known(open)->visible);
  EXPECT_EQ(Known(open)->kind, SeenThing::Kind::Enemy);
  EXPECT_NEAR(Vec3::Distance(Known(open)->aimPoint, open.head().transform().position()), 0, 1e-3f);
  EXPECT_EQ(Known(hidden), nullptr);
  EXPECT_EQ(Known(behind), nullptr);
}

TEST_F(BotSensesTest, WhatWentOutOfSightIsRememberedWhereItWasUntilThatPlaceIsSeenEmpty) {
  SoldierRig s = SoldierRig::Build(engine, "Walker", {-3, 0, 25});
  s.ai->Stop();
  Look();
  ASSERT_NE(Known(s), nullptr);
  // Behind the wall now: still remembered where it was, not seen.
  s.root->transform().SetPosition({8, 0, 25});
  Look();
  ASSERT_NE(Known(s), nullptr);
  EXPECT_FALSE(Known(s)->visible);
  // The soldier now stands at x = 8, so -3 shows that the record kept the last place he was seen.
  EXPECT_NEAR(Known(s)->feet.x, -3, 1e-3f);
  EXPECT_FALSE(Known(s)->lost) << "not looked for yet";
  // Only the senses' clock jumps these two seconds; the world stands still, so the change to lost
  // comes from the age of the memory and the next looks.
  now += 2;
  Look();
  EXPECT_TRUE(Known(s)->lost) << "its old place is in plain view, and empty";
}

TEST_F(BotSensesTest, ASoldierSeenToFallIsGone) {
  SoldierRig s = SoldierRig::Build(engine, "Target", {0, 0, 20});
  s.ai->Stop();
  Look();
  s.receiver->TakeDamage(s.receiver->hitPoints + 1);
  Look();
  ASSERT_NE(Known(s), nullptr);
  // The record stays in the list with its flag set; a fallen soldier is not simply dropped.
  EXPECT_TRUE(Known(s)->gone);
}

}  // namespace
