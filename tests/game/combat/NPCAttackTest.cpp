/*
 * Fires a soldier's rifle at a player rig and checks aim, burst length, damage, impacts and rate
 * of fire. The fixture keeps the soldier's AI off but fills in the fields the rifle reads from it,
 * so shots come only from calls to Fire or FireOneShot. Results are read back from the rifle, the
 * player's hit points, the hit counter in EnemyFireLevers and a counting mission hook. Tests that
 * fire repeatedly let some time pass in between, because the rifle spaces its shots.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/combat/EnemyFireLevers.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/MissionHooks.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/WeaponEffects.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/damage/LeanCollider.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

namespace {

using engine::Vec3;
using game::GameConstantsLocal;
using game::NPCAttack;

// A soldier at the origin facing +z with his rifle, whose own AI stays off so the test
// opens every burst; the player stands 10 m ahead.
class NPCAttackTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  // The constants are reset before ApplyDamage is set, or the reset would undo it. The fixed
  // random seed makes the jitter, burst lengths and damage the same on every run, and zero
  // inaccuracy makes the shots go exactly where they are aimed unless a test asks for jitter.
  void SetUp() override {
    game::RegisterGameCombatTypes();
    GameConstantsLocal::ResetToProcessStart();
    GameConstantsLocal::ApplyDamage = true;  // as at level start
    engine::Random::InitState(3);
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    player = kittest::PlayerRig::Build(engine, {0, 0, 10});
    player.input->SetEnabled(false);
    soldier = kittest::SoldierRig::Build(engine, "Soldier", {});
    soldier.ai->SetEnabled(false);
    rifle = soldier.root->AddComponent<NPCAttack>();
    rifle->inaccuracy = 0;
    rifle->damage = 1;
    soldier.ai->player = player.root;
    soldier.ai->target = player.root;
    // The rifle aims by this stored sighting, and with the AI off nothing refreshes it, so a test
    // that moves the player must set it again.
    soldier.ai->lastVisibleTargetPosition = PlayerCentre();
    game::MissionHooks hooks;
    hooks.setEnemyDisplayIndicator = [this](engine::SceneObject&) { ++indicated; };
    game::MissionHooks::Install(engine, std::move(hooks));
  }
  // One metre above the foot is half of a 2 m body; a quarter of that height is the 0.5 expected
  // for a standing player in the aiming test.
  Vec3 PlayerCentre() const { return player.root->transform().position() + Vec3{0, 1, 0}; }
  // Reading also clears the count. A call before a burst therefore discards older hits, and the
  // next call returns only those made since.
  int PlayerHits() {
    game::EnemyFireLevers& levers = game::EnemyFireLevers::Of(engine);
    int hits = levers.playerHits;
    levers.playerHits = 0;
    return hits;
  }

  kittest::PlayerRig player;
  kittest::SoldierRig soldier;
  NPCAttack* rifle = nullptr;
  int indicated = 0;
};

TEST_F(NPCAttackTest, AimsBySightingStanceAndRange) {
  struct Case {
    const char* what;
    Vec3 playerFoot;
    bool crouched, prone;
    float above;  // over the sighting
  };
  // A standing player is aimed a quarter of his height above the sighting; crouching
  // or prone, or within 2.5 m, at the sighting itself.
  for (Case c : {Case{"standing", {0, 0, 10}, false, false, 0.5f}, Case{"crouching", {0, 0, 10}, true, false, 0},
                 Case{"prone", {0, 0, 10}, false, true, 0}, Case{"close standing", {0, 0, 1.2f}, false, false, 0}}) {
    player.body->Teleport(c.playerFoot);
    player.body->crouched = c.crouched;
    player.body->prone = c.prone;
    soldier.ai->lastVisibleTargetPosition = PlayerCentre();
    soldier.ai->targetEyeHeight = 0.5f;
    rifle->FireOneShot();
    EXPECT_NEAR(Vec3::Distance(rifle->targetPos, PlayerCentre() + Vec3{0, c.above, 0}), 0, 1e-4f) << c.what;
  }
  // With jitter, each axis strays by no more than the inaccuracy.
  rifle->inaccuracy = 0.5f;
  player.body->Teleport({0, 0, 10});
  // A crouching player is aimed at the sighting itself, so whatever offset is measured below is
  // the jitter alone.
  player.body->crouched = true;
  soldier.ai->lastVisibleTargetPosition = PlayerCentre();
  for (int i = 0; i < 50; ++i) {
    rifle->FireOneShot();
    Vec3 off = rifle->targetPos - PlayerCentre();
    // The limit holds for each axis, not for the distance: an offset of 0.5 on all three axes
    // passes although it is about 0.87 long.
    EXPECT_LE(std::max({std::abs(off.x), std::abs(off.y), std::abs(off.z)}), 0.5f);
  }
}

TEST_F(NPCAttackTest, ABurstFiresTheFixedShotsPlusTheExtraDrawnOnce) {
  struct Case {
    int burstShots, randomShots, fewest, most;
  };
  // A burst of 0+0 still fires one shot. The extra is a whole number below randomShots: 3+1 can
  // add only 0 and stays at 3, while 2+3 adds 0 to 2 and gives 2 to 4.
  for (Case c : {Case{0, 0, 1, 1}, Case{3, 0, 3, 3}, Case{3, 1, 3, 3}, Case{2, 3, 2, 4}}) {
    rifle->burstShots = c.burstShots;
    rifle->randomShots = c.randomShots;
    for (int burst = 0; burst < 6; ++burst) {
      // Longer than the 0.097 s between shots, so the previous burst's last shot cannot hold up
      // the next one.
      Seconds(0.2);
      PlayerHits();
      rifle->Fire();
      // Four shots at about a tenth of a second each fit well within this second, so the burst
      // must be over when it ends.
      Seconds(1);
      int shots = PlayerHits();
      EXPECT_GE(shots, c.fewest) << c.burstShots << "+" << c.randomShots;
      EXPECT_LE(shots, c.most) << c.burstShots << "+" << c.randomShots;
      EXPECT_TRUE(rifle->doneShooting);
    }
  }
}

TEST_F(NPCAttackTest, TheBurstEndsOnceTheTargetIsNoLongerThePlayer) {
  // Fifty shots would take about five seconds, so a burst that is done after two frames was ended
  // by the lost target.
  rifle->burstShots = 50;
  rifle->Fire();
  Frames(1);
  soldier.ai->target = nullptr;
  Frames(1);
  EXPECT_TRUE(rifle->doneShooting);
  EXPECT_EQ(rifle->shotsFired, 0);
}

TEST_F(NPCAttackTest, ThePlayersLayer11IsSparedWhileDamageIsOffButLayer20AndTheLeanColliderAreNot) {
  player.root->AddComponent<kit::LeanCollider>();  // forwards to the player
  struct Case {
    int layer;
    bool applyDamage;
    int indications;
    float damageTaken;  // the controller's own and the lean collider's
  };
  // Each hit costs 1 to 2 points. On layer 11 with damage on, the controller and the lean collider
  // are both hit, so 2 to 4 points go; with damage off only the lean collider's 1 to 2 remain.
  // Layer 20 loses 2 to 4 either way but never raises the indicator.
  for (Case c : {Case{11, true, 1, 2}, Case{11, false, 0, 1}, Case{20, false, 0, 2}, Case{20, true, 0, 2}}) {
    player.root->layer = c.layer;
    GameConstantsLocal::ApplyDamage = c.applyDamage;
    player.controller->hitPoints = 100;
    indicated = 0;
    rifle->damage = 1;  // in [1, 2] a shot
    Seconds(0.2);
    rifle->FireOneShot();
    float lost = 100 - player.controller->hitPoints;
    EXPECT_EQ(indicated, c.indications) << c.layer << " " << c.applyDamage;
    EXPECT_GE(lost, c.damageTaken * 1) << c.layer << " " << c.applyDamage;
    EXPECT_LE(lost, c.damageTaken * 2) << c.layer << " " << c.applyDamage;
  }
  soldier.ai->sightMask = engine::LayerMask::Of({0, 11, 13});
  player.root->layer = 20;
  player.controller->hitPoints = 100;
  rifle->FireOneShot();  // outside the sight mask
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 100);
}

TEST_F(NPCAttackTest, HitsShowTheirImpactExceptOnThePlayer) {
  engine::SceneObject& weapons = engine.CreateObject("Weapons");
  auto* effects = weapons.AddComponent<game::WeaponEffects>();
  engine::SceneObject& wood = engine.CreateObject("WoodImpact");
  wood.AddComponent<engine::ParticleSystem>();
  // Both slots share one object, so the test proves that an impact is shown and where, not which
  // slot was picked.
  effects->woodImpact = &wood;
  effects->metalImpact = &wood;
  rifle->WeaponEffectsComponent = effects;
  rifle->FireOneShot();  // the player
  EXPECT_FALSE(effects->impactObj);
  // The wall is 0.2 thick around z = 5, so its near face, where the impact must appear, is at 4.9.
  engine::BoxCollider& wall = Box("Wall", {0, 1, 5}, {4, 4, 0.2f});
  wall.gameObject().tag = "Wood";
  Frames(1);
  rifle->FireOneShot();
  EXPECT_EQ(effects->impactObj.Get(), &wood);
  EXPECT_NEAR(wood.transform().position().z, 4.9f, 1e-3f);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 100);
}

TEST_F(NPCAttackTest, ShotsAreSpacedInScaledTimeAndHeldByTheScript) {
  rifle->burstShots = 1000;
  struct Case {
    float scale;
    int fewest, most;
  };
  // 2 s of frames: about every fifth frame at full speed (0.097 s), one in fifty at a
  // tenth, none when time stands still.
  for (Case c : {Case{1, 18, 21}, Case{0.1f, 1, 3}, Case{0, 0, 0}}) {
    // Full speed is restored first, since at a slower scale the pause below would not cover the
    // gap between shots.
    engine::Time::SetTimeScale(1);
    Seconds(0.2);
    rifle->Fire();
    // Cleared after the pause, during which the previous case's burst of 1000 may still have been
    // firing at full speed.
    PlayerHits();
    engine::Time::SetTimeScale(c.scale);
    Seconds(2);
    int shots = PlayerHits();
    EXPECT_GE(shots, c.fewest) << c.scale;
    EXPECT_LE(shots, c.most) << c.scale;
  }
  engine::Time::SetTimeScale(1);
  // Time runs at full speed again here, so only this lever can account for the silence.
  game::EnemyFireLevers::Of(engine).holdFire = true;
  Seconds(0.2);
  rifle->Fire();
  Seconds(1);
  EXPECT_EQ(PlayerHits(), 0);
}

}  // namespace
