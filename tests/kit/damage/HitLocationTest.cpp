/*
 * Checks how damage to a body part reaches a character's hit points. A hit location scales the
 * damage by its kind of part and hands it to the receiver it points at, while a lean collider
 * hands it to the player. The damage tests build a rig, hit one part and read the hit points back.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "kit/damage/LeanCollider.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Rigidbody.h"

namespace kittest {
namespace {

class HitLocationTest : public ::testing::Test, public KitWorld {};

TEST_F(HitLocationTest, EachPartPassesItsShareToTheCharacterItBelongsTo) {
  struct Case {
    size_t part;
    float lost;
  };
  const Case cases[] = {{0, 20}, {1, 10}, {2, 5}, {5, 5}};  // head, torso, a leg, an arm
  for (const Case& c : cases) {
    // A fresh soldier for each part, so the losses do not add up.
    SoldierRig s = SoldierRig::Build(engine, "Soldier", {});
    s.parts[c.part]->TakeDamage(kit::DamageInfo{10, {}, {}, nullptr, true, false});
    EXPECT_FLOAT_EQ(s.receiver->hitPoints, 100 - c.lost) << s.parts[c.part]->gameObject().name;
    EXPECT_EQ(s.parts[c.part]->receiver.Get(), s.receiver);
  }
}

TEST_F(HitLocationTest, APartNamedForAnotherCharacterHurtsThatOne) {
  SoldierRig a = SoldierRig::Build(engine, "A", {});
  SoldierRig b = SoldierRig::Build(engine, "B", {5, 0, 0});
  // The link decides who is hurt, not the body the part hangs on.
  a.torso().receiver = b.receiver;
  a.torso().TakeDamage(kit::DamageInfo{30, {}, {}, nullptr, false, false});
  EXPECT_FLOAT_EQ(a.receiver->hitPoints, 100);
  EXPECT_FLOAT_EQ(b.receiver->hitPoints, 70);
}

TEST_F(HitLocationTest, APartWithAHeadShotSoundIsAHead) {
  engine::SceneObject& o = engine.CreateObject("Helmet");
  // Fields are set before the part is created, as a scene file sets them.
  engine::SceneObject& holder = engine.CreateObject("Holder");
  // Under an inactive holder the part is not started yet; isHead is worked out from the sound when
  // the holder is switched on.
  holder.SetActive(false);
  o.transform().SetParent(&holder.transform());
  auto* part = o.AddComponent<kit::HitLocationReceiver>();
  part->headShotSound = engine::AudioClip::Create("headshot", 0.5);
  EXPECT_FALSE(part->isHead);
  holder.SetActive(true);
  EXPECT_TRUE(part->isHead);
}

TEST_F(HitLocationTest, ALeanColliderHurtsThePlayerItRidesWith) {
  PlayerRig rig = PlayerRig::Build(engine);
  auto* lean = rig.lean->AddComponent<kit::LeanCollider>();
  lean->TakeDamage(15);
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 85);
  // The test never sets this link; the collider finds the player itself.
  EXPECT_EQ(lean->player.Get(), rig.controller);
}

}  // namespace
}  // namespace kittest
