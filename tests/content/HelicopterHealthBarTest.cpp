/*
 * Follows one gunship from untouched to wrecked and checks that its health bar keeps up. The test
 * starts an Airstrike level, switches the helicopters on, then damages the body directly and lets
 * frames pass before each look at the bar.
 */
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "game/combat/EnemyHealth.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace contenttest {
namespace {

using G = game::GameConstantsLocal;

// The shipped gunship of an Airstrike level: its floating bar reads the body's hit
// points, shows from the first hit, follows the damage and goes when it is wrecked.
TEST(HelicopterHealthBar, FollowsTheBodysDamageAndGoesWithTheWreck) {
  // Set before the scene loads, so that the mission comes up with this mode and level.
  G::SelectedMode = G::Mode::Airstrike;
  G::LevelNo = 5;
  ContentWorld world;
  ASSERT_EQ(world.Load(5), "");
  engine::Engine& engine = world.engine();
  engine.RunFrames(1, 0.02);
  engine.FindObjectOfType<game::GamePlay>()->OnClickObjectivePanelOk();  // the game runs
  engine::SceneObject* gunships = engine.FindObject("LevelManagerAirstrikeMode/Level5");
  ASSERT_NE(gunships, nullptr);
  engine::Transform* found = gunships->transform().Find("Helicopters");
  engine::SceneObject* helicopters = found ? &found->gameObject() : nullptr;
  ASSERT_NE(helicopters, nullptr);
  helicopters->SetActive(true);
  engine.RunFrames(2, 0.02);
  auto* health = engine.FindObjectOfType<game::EnemyHealth>();
  ASSERT_NE(health, nullptr);
  kit::ExplosiveProp* body = health->nPCAttackHeli.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(health->isHelicopter);
  EXPECT_TRUE(health->GetComponent<engine::Canvas>()->worldSpace);
  // Must be compared before any damage, while the body still has its full hit points.
  EXPECT_FLOAT_EQ(health->enemyMaxHitPoints, body->hitPoints);
  engine::SceneObject& bar = *health->enemyHealthObject;
  engine::Image& fill = *health->enemyHealthBar;
  EXPECT_FALSE(bar.activeSelf());  // untouched: no bar

  const float full = body->hitPoints;
  // Taking 40% leaves 0.6 of the bar, and the further 30% below leaves 0.3. The 50 frames of 0.02
  // s give the bar one second to get there.
  body->TakeDamage(full * 0.4f);
  engine.RunFrames(50, 0.02);
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_NEAR(fill.fillAmount(), 0.6f, 0.01f);
  body->TakeDamage(full * 0.3f);
  engine.RunFrames(50, 0.02);
  EXPECT_NEAR(fill.fillAmount(), 0.3f, 0.01f);

  // More than the 0.3 that is left, so the wreck is certain; it must count as one helicopter.
  body->TakeDamage(full);
  engine.RunFrames(50, 0.02);
  EXPECT_FALSE(bar.activeSelf());
  EXPECT_EQ(G::helicopterDestroyedCount, 1);
  ASSERT_TRUE(body->destroyedHelicopter);
  EXPECT_TRUE(body->destroyedHelicopter->activeSelf());
}

}  // namespace
}  // namespace contenttest
