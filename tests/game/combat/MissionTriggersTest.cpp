/*
 * Moves a player capsule in and out of a trigger box and checks what two different components on
 * that box do in answer. The fixture builds both objects with the player outside, each test adds
 * one component to the box, and frames are then run so that the overlap reaches it through
 * physics. The outcome is read from the component, the UI objects and the static game constants,
 * which are reset before each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/combat/DepartureTrigger.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/core/GameConstantsLocal.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/host/EngineHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiTypes.h"

using namespace engine;
using game::GameConstantsLocal;

namespace {

class MissionTriggers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsTypes();
    RegisterUiTypes();
    game::RegisterGameCombatTypes();
    GameConstantsLocal::ResetToProcessStart();
    player = &game().CreateObject("Player");
    player->tag = "Player";
    player->layer = 11;
    player->transform().SetPosition({0, 1, -10});
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<Rigidbody>()->isKinematic = true;
    zone = &game().CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    // Centred on the zone, the box spans z from -2 to 2: the player is clear of it at z = -10 and
    // inside it at 0.
    zone->GetComponent<BoxCollider>()->size = {4, 3, 4};
    zone->transform().SetPosition({0, 1, 0});
  }
  Engine& game() { return runtime.engine(); }
  void Frames(int n) { game().RunFrames(n, 0.02); }
  // Setting the position alone tells the zone nothing; the two frames let physics notice the new
  // overlap.
  void Walk(Vec3 to) {
    player->transform().SetPosition(to);
    Frames(2);
  }

  EngineHost runtime;
  SceneObject* player = nullptr;
  SceneObject* zone = nullptr;
};

TEST_F(MissionTriggers, HoldingTheBreachZoneFulfilsTheObjectiveAndLeavingResetsTheBar) {
  Image* bar = game().CreateObject("Bar").AddComponent<Image>();
  auto* breach = zone->AddComponent<game::SecurityBreachHadler>();
  breach->bar = bar;
  Frames(2);
  Walk({0, 1, 0});
  EXPECT_TRUE(breach->setBarValue);
  // One second at 0.02 s a frame: enough to pass 0.3, too short to fulfil the objective.
  Frames(50);
  float early = bar->fillAmount();
  EXPECT_GT(early, 0.3f);
  EXPECT_FALSE(GameConstantsLocal::SecurityBreachingLevelClearedStatus);
  Walk({0, 1, -10});
  EXPECT_FALSE(breach->setBarValue);
  EXPECT_EQ(bar->fillAmount(), 0);
  Walk({0, 1, 0});
  // The bar restarted from 0, so these ten seconds count as one unbroken hold.
  Frames(500);
  EXPECT_GT(bar->fillAmount(), 0.95f);
  EXPECT_TRUE(GameConstantsLocal::SecurityBreachingLevelClearedStatus);
}

TEST_F(MissionTriggers, DepartureOffersAButtonWhoseOneClickRunsTheEventOnce) {
  auto* departure = zone->AddComponent<game::DepartureTrigger>();
  SceneObject& buttonObject = game().CreateObject("Leave");
  Button* button = buttonObject.AddComponent<Button>();
  buttonObject.SetActive(false);
  departure->button = button;
  SceneObject& target = game().CreateObject("Target");
  target.SetActive(false);
  // The event's only effect is to switch the target on, so its active state shows whether the
  // event ran.
  departure->PlayerTriggerEvent.Add({&target, "SetActive", true});
  Frames(2);
  Walk({0, 1, 0});
  ASSERT_TRUE(buttonObject.activeSelf());
  button->Click();
  EXPECT_TRUE(target.activeSelf());
  EXPECT_FALSE(buttonObject.activeSelf());
  target.SetActive(false);
  buttonObject.SetActive(true);
  button->Click();  // its listeners went with the first click
  EXPECT_FALSE(target.activeSelf());
  buttonObject.SetActive(false);
  // He still stands in the zone from his first visit and must leave before he can enter again.
  Walk({0, 1, -10});
  Walk({0, 1, 0});
  Walk({0, 1, -10});  // leaving takes the offer back
  EXPECT_FALSE(buttonObject.activeSelf());
}

}  // namespace
