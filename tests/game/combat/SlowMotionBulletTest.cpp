#include <utility>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/combat/BulletCameraTrigger.h"
#include "game/combat/BulletViewPullBack.h"
#include "game/combat/CallRequiredFire.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/MissionHooks.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/core/GameConstantsLocal.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::Vec3;
using game::BulletCameraTrigger;
using game::GameConstantsLocal;
using G = GameConstantsLocal;

TEST(BulletCameraTrigger, StartsOnAHeadAVictimOrTheLastEnemyOfAPlainKillMission) {
  struct Case {
    const char* what;
    int helicopters, enemiesLeft, victims;
    bool head, victim, wanted;
  };
  for (Case c : {Case{"a body shot mid-mission", 0, 3, 0, false, false, false},
                 Case{"a head shot", 0, 3, 0, true, false, true},
                 Case{"a head shot, gunships to down", 2, 3, 0, true, false, true},
                 Case{"a head shot, gunships, one kill left", 2, 1, 0, true, false, false},
                 Case{"a victim", 2, 1, 1, false, true, true},
                 Case{"the last enemy, anywhere", 0, 1, 0, false, false, true},
                 Case{"the last enemy with victims to take", 0, 1, 1, false, false, false},
                 Case{"the last enemy with gunships to down", 1, 1, 0, false, false, false}}) {
    G::ResetToProcessStart();
    G::helicoptersToBeDestroyed = c.helicopters;
    G::enemiesToBeKilled = 5;
    G::enemiesKilledCount = 5 - c.enemiesLeft;
    G::victomToBeKilled = c.victims;
    EXPECT_EQ(BulletCameraTrigger::Wanted(c.head, c.victim), c.wanted) << c.what;
  }
}

// A bullet launched at a soldier's head 10 m away, the game at a tenth of its speed, with
// the mission's hooks counted.
class SlowMotionBulletTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override {
    game::RegisterGameCombatTypes();
    G::ResetToProcessStart();
    soldier = kittest::SoldierRig::Build(engine, "Soldier", {0, 0, 10});
    soldier.ai->SetEnabled(false);
    game::MissionHooks hooks;
    hooks.enableSlowMotionBullet = [this] { ++enabled; };
    hooks.disableSlowMotionBullet = [this] { ++disabled; };
    hooks.headshotAnim = [this] { ++headshots; };
    game::MissionHooks::Install(engine, std::move(hooks));
    Frames(1);
  }
  game::SlowMotionBullet& Launch(float damage) {
    engine::SceneObject& object = engine.CreateObject("Bullet");
    object.transform().SetPosition({0, 1.6f, 0});
    object.AddComponent<engine::SphereCollider>()->isTrigger = true;
    object.GetComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    engine.CreateObject("Visible", &object);
    auto* bullet = object.AddComponent<game::SlowMotionBullet>();
    engine::RaycastHit hit;
    hit.collider = soldier.head().GetComponent<engine::Collider>();
    hit.point = soldier.head().transform().position();
    bullet->setDamageValues(nullptr, hit, damage, {0, 0, 1}, nullptr, nullptr, true);
    bullet->SetFrozenSoldier(soldier.ai);
    engine::Time::SetTimeScale(0.1f);
    return *bullet;
  }
  int Bullets() { return static_cast<int>(engine.FindObjectsOfType<game::SlowMotionBullet>().size()); }

  kittest::SoldierRig soldier;
  int enabled = 0, disabled = 0, headshots = 0;
};

TEST_F(SlowMotionBulletTest, ArrivingItKillsOnceThenPausesASecondSlowAndASecondAtFullSpeed) {
  Launch(500);
  EXPECT_EQ(enabled, 1);
  Seconds(20);  // 2 s of game time: 10 m at up to 30 m/s
  EXPECT_TRUE(soldier.receiver->dead);
  EXPECT_EQ(headshots, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);  // the first game second has passed...
  EXPECT_EQ(disabled, 0);                   // ...the second has not
  Seconds(1.2);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(headshots, 1);
  EXPECT_EQ(Bullets(), 0);
}

// Struck, the view behind the bullet draws back from the body and keeps the struck
// part framed, rather than staying inside the head for the slow pause.
TEST_F(SlowMotionBulletTest, OnceItStrikesTheViewDrawsBackAndKeepsThePartInFrame) {
  game::SlowMotionBullet& bullet = Launch(5);
  engine::SceneObject& view = engine.CreateObject("View", &bullet.gameObject());
  view.transform().SetLocalPosition({0.12f, 0.06f, -0.5f});
  auto* pullBack = view.AddComponent<game::BulletViewPullBack>();
  for (int i = 0; i < 3000 && !bullet.isHitEnemy; ++i) Frames(1);
  ASSERT_TRUE(bullet.isHitEnemy);
  engine::Vec3 head = soldier.head().transform().position();
  float struckAt = engine::Vec3::Distance(view.transform().position(), head);
  // It stops at the point struck, not a whole step on, so the view starts outside the head.
  EXPECT_GT(struckAt, 0.45f);
  Seconds(3);  // past the 0.25 game seconds of the move
  EXPECT_EQ(view.transform().localPosition(), pullBack->pulledTo);
  EXPECT_GT(engine::Vec3::Distance(view.transform().position(), head), struckAt + 2);
  engine::Vec3 toHead = (head - view.transform().position()).Normalized();
  EXPECT_GT(engine::Vec3::Dot(view.transform().forward(), toHead), 0.999f);
}

// A shot too weak to kill leaves the soldier frozen only for the pause: he fights on
// once the controls are back.
TEST_F(SlowMotionBulletTest, ASoldierTheBulletDoesNotKillFightsOnAfterThePause) {
  Launch(5);
  soldier.ai->Stop();
  Seconds(20);
  EXPECT_FALSE(soldier.receiver->dead);
  EXPECT_LT(soldier.receiver->hitPoints, 100);
  EXPECT_FALSE(soldier.ai->enabled());  // still frozen through the slow pause
  Seconds(1.2);
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(soldier.ai->enabled());
}

TEST_F(SlowMotionBulletTest, ABulletThatRunsOutOfTimeOrLosesItsTargetBringsTheGameBack) {
  for (bool targetGone : {false, true}) {
    game::SlowMotionBullet& bullet = Launch(500);
    soldier.ai->SetEnabled(false);
    if (targetGone) {
      engine.Destroy(soldier.head().gameObject());
    } else {
      bullet.maxLifetime = 0.05f;  // gone before it gets there
    }
    Seconds(3);
    EXPECT_EQ(engine::Time::timeScale(), 1) << targetGone;
    EXPECT_EQ(disabled, 1) << targetGone;
    EXPECT_EQ(Bullets(), 0) << targetGone;
    EXPECT_FALSE(soldier.receiver->dead) << targetGone;
    EXPECT_TRUE(soldier.ai->enabled()) << targetGone;  // the frozen soldier fights on
    disabled = 0;
    if (targetGone) break;
  }
}

// The volume stands where the shot landed: its first flesh takes the shot once, and the
// game comes back at once, with no flight and no pause.
TEST_F(SlowMotionBulletTest, TheRequiredFireVolumeHandsTheShotToThePartHitAndEndsTheSlowMotion) {
  engine::SceneObject& object = engine.CreateObject("RequiredFire");
  object.transform().SetPosition(soldier.head().transform().position());
  object.AddComponent<engine::SphereCollider>()->isTrigger = true;
  object.GetComponent<engine::SphereCollider>()->radius = 0.5f;
  object.AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* fire = object.AddComponent<game::CallRequiredFire>();
  engine::RaycastHit hit;
  hit.collider = soldier.torso().GetComponent<engine::Collider>();
  hit.point = soldier.torso().transform().position();
  const float before = soldier.receiver->hitPoints;
  fire->setDamageValues(nullptr, hit, 30, {0, 0, 1}, nullptr, nullptr);
  engine::Time::SetTimeScale(0.1f);
  EXPECT_EQ(enabled, 1);
  Frames(12);  // a physics step at a tenth of the speed
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(disabled, 1);
  EXPECT_FLOAT_EQ(soldier.receiver->hitPoints, before - 30 * soldier.torso().damageMultiplier);  // once, on the torso
  EXPECT_TRUE(engine.FindObjectsOfType<game::CallRequiredFire>().empty());
}

}  // namespace
