/*
 * Lets EnemyAI soldiers loose near a player in a world of one floor and one wall, and checks what
 * they see, hear, walk to and shoot at. The fixture stands the bodies in place; a test then moves
 * the player, makes a noise or deals damage, lets simulated time pass with Seconds or Frames, and
 * reads the soldier's activity, target and burstsOpened. The random generator is seeded alike
 * before each test. Yaw 0 faces +z, 90 faces +x.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "platform/core/Random.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quat.h"

namespace kittest {
namespace {

using Activity = kit::EnemyAI::Activity;
using engine::Vec3;

// Counts the scene-wired calls of onFire.
class FireCounter : public engine::Component {
  ENGINE_COMPONENT(FireCounter)
 public:
  int calls = 0;
  // Registered by name in Reflect; the "FireCounter.Count" given to onFire has to match that name.
  void Count() { ++calls; }
};

ENGINE_DEFINE_COMPONENT(FireCounter, engine::Component)
void FireCounter::Reflect(engine::TypeBuilder<FireCounter>& t) { t.Op("Count", &FireCounter::Count); }

// A floor, and a wall across x = 10 from z = -2 to 2, 3 m high.
class EnemyAITest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    engine::Random::InitState(7);
    // Centred half a metre down and 1 m thick, so its top is at y = 0, where the feet are placed.
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
    Box("Wall", {10, 1.5f, 0}, {0.5f, 3, 4});
  }
  PlayerRig Player(Vec3 foot) {
    PlayerRig rig = PlayerRig::Build(engine, foot);
    // With the component off, the player moves only by what a test writes into it, such as moveX.
    rig.input->SetEnabled(false);
    return rig;
  }
  SoldierRig Soldier(const std::string& name, Vec3 foot, float facingYaw) {
    SoldierRig s = SoldierRig::Build(engine, name, foot);
    s.root->transform().SetRotation(engine::Quat::AngleAxis(facingYaw, Vec3::Up()));
    return s;
  }
  // Degrees between his facing and the point, from 0 to 180, measured flat on the ground so that
  // heights do not count.
  static float Facing(const SoldierRig& s, Vec3 point) {
    Vec3 to = point - s.root->transform().position();
    Vec3 f = s.root->transform().forward();
    return Vec3::Angle({f.x, 0, f.z}, {to.x, 0, to.z});
  }
};

TEST_F(EnemyAITest, ASoldierWhoSeesThePlayerTurnsToHimAndOpensFire) {
  PlayerRig player = Player({0, 0, 15});
  // 40 degrees off his line of sight, inside the field of view.
  SoldierRig s = Soldier("Soldier", {}, 40);
  Seconds(3);
  EXPECT_EQ(s.ai->activity, Activity::Attack);
  EXPECT_TRUE(s.ai->canSeeTarget);
  EXPECT_EQ(s.ai->target.Get(), player.lean);
  EXPECT_LT(Facing(s, {0, 0, 15}), 2);
  EXPECT_GE(s.ai->burstsOpened, 2);
  // He is aimed at his middle, raised by a quarter of his height while he stands.
  EXPECT_NEAR(s.ai->lastVisibleTargetPosition.y, 1, 0.01f);
  EXPECT_FLOAT_EQ(s.ai->targetEyeHeight, 0.5f);
}

TEST_F(EnemyAITest, ASoldierBehindAWallCannotSeeThePlayer) {
  PlayerRig player = Player({5, 0, 0});
  SoldierRig s = Soldier("Soldier", {15, 0, 0}, -90);  // facing the wall, and the player beyond it
  Seconds(3);
  EXPECT_FALSE(s.ai->CanSee(s.ai->PlayerCentre()));
  EXPECT_FALSE(s.ai->canSeeTarget);
  EXPECT_EQ(s.ai->activity, Activity::Idle);
  EXPECT_EQ(s.ai->burstsOpened, 0);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 100);
  // Round the wall's end he sees him.
  player.body->Teleport({5, 0, 6});
  // From (15, 0) to (5, 6) the line of sight crosses x = 10 at z = 3, a metre past the wall's end,
  // and lies about 31 degrees off his facing.
  Seconds(2);
  EXPECT_EQ(s.ai->activity, Activity::Attack);
}

TEST_F(EnemyAITest, SightEndsAtItsRangeAndTheEdgeOfTheFieldOfView) {
  struct Case {
    Vec3 player;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 30}, true},    // straight ahead, in range
      {{0, 0, 45}, false},   // beyond the 40 m of sight
      {{20, 0, 20}, true},   // 45 degrees off: inside the 120 degree cone
      {{20, 0, -5}, false},  // behind his shoulder
  };
  SoldierRig s = Soldier("Soldier", {-20, 0, 0}, 0);
  PlayerRig player = Player({});
  for (const Case& c : cases) {
    // The table is relative to the soldier at x = -20. Standing there keeps every line of sight at
    // x = 0 or less, clear of the wall at x = 10.
    player.body->Teleport(c.player + Vec3{-20, 0, 0});
    // Few frames on purpose: he turns to a player he sees, and the table's angles count from yaw
    // 0.
    Frames(2);
    EXPECT_EQ(s.ai->CanSee(s.ai->PlayerCentre()), c.seen) << c.player.x << " " << c.player.z;
  }
}

TEST_F(EnemyAITest, AShotIsHeardWithinTheListeningRangeAndTurnsHimToIt) {
  Player({0, 0, -30});  // behind, out of earshot
  SoldierRig near = Soldier("Near", {}, 0);
  SoldierRig far = Soldier("Far", {30, 0, 0}, 0);
  Frames(2);
  // The noise is 8 m from the near soldier and 38 m from the far one.
  for (auto* ai : {near.ai, far.ai}) ai->HearShot({-8, 1, 0});
  Seconds(1);
  EXPECT_EQ(near.ai->activity, Activity::Alert);
  EXPECT_LT(Facing(near, {-8, 0, 0}), 2);
  EXPECT_EQ(far.ai->activity, Activity::Idle);
  // The noise is forgotten after a while.
  Seconds(5);
  EXPECT_EQ(near.ai->activity, Activity::Idle);
}

TEST_F(EnemyAITest, FootstepsBehindHimAreHeardButACrouchingPlayerIsNot) {
  SoldierRig s = Soldier("Soldier", {}, 0);
  // Six metres behind his back he is in range but outside the cone, so only hearing can turn the
  // soldier.
  PlayerRig player = Player({0, 0, -6});
  player.body->ToggleCrouch();
  player.input->moveX = 1;
  Seconds(1);
  EXPECT_EQ(s.ai->activity, Activity::Idle);
  player.body->ToggleCrouch();
  Seconds(2);
  // Turned round by the steps, he sees him and fights.
  EXPECT_EQ(s.ai->activity, Activity::Attack);
}

TEST_F(EnemyAITest, AttackedByThePlayerHeTurnsAndFightsWithoutHavingSeenHim) {
  PlayerRig player = Player({0, 0, -15});
  SoldierRig s = Soldier("Soldier", {}, 0);
  Frames(2);
  // The hit lands on the torso's receiver, yet attackedByPlayer is up straight afterwards, before
  // another frame runs.
  s.torso().TakeDamage(kit::DamageInfo{5, {0, 0, 1}, {0, 1, -15}, &player.root->transform(), true, false});
  EXPECT_TRUE(s.ai->attackedByPlayer);
  Seconds(3);
  EXPECT_EQ(s.ai->activity, Activity::Attack);
  EXPECT_GE(s.ai->burstsOpened, 1);
}

TEST_F(EnemyAITest, BeyondShootingRangeHeClosesInAndOnlyThenFires) {
  Player({0, 0, 30});
  SoldierRig s = Soldier("Soldier", {}, 0);
  // The player at 30 m is within the 40 m of sight but 10 m beyond this range, so he is seen and
  // has to be approached first.
  s.ai->shootRange = 20;
  Seconds(1);
  EXPECT_EQ(s.ai->burstsOpened, 0);
  EXPECT_GT(s.root->transform().position().z, 2);
  Seconds(4);
  // The extra 0.1 m allows for where his last step ends.
  EXPECT_LE(Vec3::Distance(s.root->transform().position(), {0, 0, 30}), 20.1f);
  EXPECT_GE(s.ai->burstsOpened, 1);
}

TEST_F(EnemyAITest, EachBurstIsAnnouncedToTheSceneWhichWiresTheRifle) {
  PlayerRig player = Player({0, 0, 10});
  SoldierRig s = Soldier("Soldier", {}, 0);
  auto* counter = engine.CreateObject("Counter").AddComponent<FireCounter>();
  s.ai->onFire.Add({&counter->gameObject(), "FireCounter.Count", nullptr});
  Seconds(3);
  EXPECT_GE(counter->calls, 2);
  EXPECT_EQ(s.ai->burstsOpened, counter->calls);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 100);  // the kit itself fires nothing
}

TEST_F(EnemyAITest, GivenATargetAIHeFightsThatSoldierInstead) {
  Player({0, 0, -30});
  SoldierRig a = Soldier("A", {}, 0);
  SoldierRig b = Soldier("B", {0, 0, 12}, 0);  // his back to A
  // Without this the target would be the player, who stands 30 m behind him.
  a.ai->targetAI = b.ai;
  Seconds(4);
  EXPECT_EQ(a.ai->target.Get(), b.root);
  EXPECT_GE(a.ai->burstsOpened, 1);
}

TEST_F(EnemyAITest, StoppedHeNeitherTurnsNorFires) {
  Player({0, 0, 15});
  SoldierRig s = Soldier("Soldier", {}, 40);
  // One frame lets him start before he is stopped.
  Frames(1);
  s.ai->Stop();
  Seconds(3);
  EXPECT_FALSE(s.ai->enabled());
  EXPECT_EQ(s.ai->activity, Activity::Stopped);
  EXPECT_EQ(s.ai->target.Get(), nullptr);
  EXPECT_EQ(s.ai->burstsOpened, 0);
  // He began 40 degrees off; the 5 degrees of slack cover what he may have turned in that first
  // frame.
  EXPECT_GT(Facing(s, {0, 0, 15}), 35);
}

TEST_F(EnemyAITest, OnPatrolHeWalksHisPointsInTurnAndWaitsAtEach) {
  // Beyond his 40 m of sight, so nothing breaks off the patrol.
  Player({0, 0, -60});
  SoldierRig s = Soldier("Soldier", {}, 0);
  engine::SceneObject& a = engine.CreateObject("A");
  a.transform().SetPosition({0, 0, 3});
  engine::SceneObject& b = engine.CreateObject("B");
  b.transform().SetPosition({3, 0, 3});
  s.ai->patrolPoints = {&a, &b};
  s.ai->patrolWait = 1;
  Seconds(2.5);  // 3 m at 1.5 m/s, then waiting
  EXPECT_EQ(s.ai->activity, Activity::Patrol);
  EXPECT_NEAR(Vec3::Distance(s.root->transform().position(), {0, 0, 3}), 0, 0.45f);
  // He waits until about 3 s, walks the next 3 m in 2 s and is waiting at the second point at 5.5
  // s.
  Seconds(3);
  EXPECT_NEAR(Vec3::Distance(s.root->transform().position(), {3, 0, 3}), 0, 0.45f);
}

TEST_F(EnemyAITest, HeWalksRoundAWallBetweenHimAndHisPointRatherThanThroughIt) {
  Player({0, 0, -60});
  SoldierRig s = Soldier("Soldier", {5, 0, 0}, 90);
  engine::SceneObject& beyond = engine.CreateObject("Beyond");
  beyond.transform().SetPosition({15, 0, 0});
  s.ai->patrolPoints = {&beyond};
  // Longer than the test runs, so he would stay at his only point once there.
  s.ai->patrolWait = 30;
  bool arrived = false;
  // Looks after every single frame, so that even a brief pass through the wall is caught; 600
  // frames is the limit for arriving.
  for (int frame = 0; frame < 600 && !arrived; ++frame) {
    Frames(1);
    Vec3 at = s.root->transform().position();
    // The wall and the half metre of his body either side of it.
    ASSERT_FALSE(std::fabs(at.x - 10) < 0.6f && std::fabs(at.z) < 2.3f) << "in the wall at " << at.x << ", " << at.z;
    arrived = Vec3::Distance(at, {15, 0, 0}) <= s.ai->waypointRadius + 0.05f;
  }
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace kittest
