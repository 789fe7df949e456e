#include <vector>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/ai/EnemyAI.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/world/Ladder.h"
#include "kit/world/WaterZone.h"
#include "platform/core/Random.h"
#include "tests/kit/support/TestHooks.h"

namespace kittest {
namespace {

using Activity = kit::EnemyAI::Activity;
using engine::Vec3;

// The test arena as the game loads it, headless: the player at the origin looking
// north; a sentry in the open to the north-west, a soldier behind the north wall, a
// listener to the east with his back to the player, a patrol to the west, a victim.
class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(11);
    // The run state as a level starts it: enemy fire hurts.
    game::GameConstantsLocal::ApplyDamage = true;
    player = &arena.Get<kit::PlayerController>("Player");
    arena.Get<kit::InputComponent>("Player").SetEnabled(false);
    arena.Frames(1);
  }
  kit::EnemyAI& AI(const char* name) { return arena.Get<kit::EnemyAI>(std::string("Enemies/") + name); }
  float Facing(const char* name, Vec3 point) {
    engine::Transform& t = arena.Object(std::string("Enemies/") + name).transform();
    Vec3 to = point - t.position();
    Vec3 f = t.forward();
    return Vec3::Angle({f.x, 0, f.z}, {to.x, 0, to.z});
  }

  ArenaWorld arena;
  kit::PlayerController* player = nullptr;
};

TEST_F(ArenaTest, TheSentryWhoSeesThePlayerTurnsAndFiresWhileTheOneBehindTheWallCannotSeeHim) {
  kit::EnemyAI& sentry = AI("Sentry");
  kit::EnemyAI& hidden = AI("BehindWall");
  arena.Seconds(3);
  EXPECT_EQ(sentry.activity, Activity::Attack);
  EXPECT_TRUE(sentry.canSeeTarget);
  EXPECT_LT(Facing("Sentry", {0, 0, 0}), 2);
  EXPECT_GE(sentry.burstsOpened, 1);
  EXPECT_LT(player->hitPoints, 100);

  EXPECT_FALSE(hidden.CanSee(hidden.PlayerCentre()));
  EXPECT_NE(hidden.activity, Activity::Attack);
  EXPECT_EQ(hidden.burstsOpened, 0);
}

TEST_F(ArenaTest, TheListenerHearsAShotWithinRangeOnly) {
  kit::EnemyAI& listener = AI("Listener");
  listener.HearShot({0, 1, 0});  // the player's own position: 16 m off, beyond his 12
  arena.Seconds(1);
  EXPECT_EQ(listener.activity, Activity::Idle);
  listener.HearShot({16, 0.5f, 14});  // an impact 10 m to his left, away from the player
  arena.Seconds(1.5);
  EXPECT_EQ(listener.activity, Activity::Alert);
  EXPECT_LT(Facing("Listener", {16, 0, 14}), 2);
}

TEST_F(ArenaTest, ThePatrolWalksHisPointsOutOfSight) {
  kit::EnemyAI& patrol = AI("Patrol");
  arena.Seconds(11);  // 10 m at a walk, a wait, and on towards the second point
  EXPECT_EQ(patrol.activity, Activity::Patrol);
  EXPECT_LT(arena.Object("Enemies/Patrol").transform().position().z, -10.5f);
  EXPECT_EQ(patrol.burstsOpened, 0);
}

TEST_F(ArenaTest, ABarrelShotThroughSetsOffItsNeighbourAndKillsOnlyWhatIsNear) {
  std::vector<std::string> counted;
  kit::KitHooks hooks;
  hooks.damageListener = CountedDeaths::Calling([&](kit::DamageReceiver& r) { counted.push_back(r.gameObject().name); });
  kit::KitHooks::Install(arena.engine(), std::move(hooks));
  // A soldier brought next to the barrels.
  engine::SceneObject& listener = arena.Object("Enemies/Listener");
  listener.transform().SetPosition({9, 0, 8});
  arena.Frames(2);
  auto& barrel = arena.Get<kit::ExplosiveProp>("Props/Barrel");
  auto& second = arena.Get<kit::ExplosiveProp>("Props/Barrel2");
  for (int i = 0; i < 3; ++i) barrel.TakeDamage(10);
  arena.Seconds(1);
  kit::KitHooks::Remove(arena.engine());
  EXPECT_TRUE(barrel.detonated);
  EXPECT_TRUE(second.detonated);
  EXPECT_EQ(counted, std::vector<std::string>{"Listener"});
  EXPECT_FALSE(arena.Get<kit::DamageReceiver>("Enemies/Sentry").dead);
}

TEST_F(ArenaTest, ThePondAndTheLadderTakeThePlayer) {
  auto& body = arena.Get<kit::PlayerBody>("Player");
  body.Teleport({-20, 0, 20});
  arena.Seconds(0.5);
  EXPECT_TRUE(arena.Get<kit::WaterZone>("Pond").playerInside);
  EXPECT_TRUE(body.inWater);
  body.Teleport({22, 0, -22});
  arena.Seconds(0.5);
  EXPECT_FALSE(body.inWater);
  auto& input = arena.Get<kit::InputComponent>("Player");
  arena.Object("Player").transform().SetRotation(engine::Quat::Identity());  // facing the ladder, north
  input.moveY = 1;
  arena.Seconds(1.5);
  EXPECT_TRUE(arena.Get<kit::Ladder>("Ladder").climbing);
  EXPECT_GT(arena.Object("Player").transform().position().y, 1.5f);
}

}  // namespace
}  // namespace kittest
