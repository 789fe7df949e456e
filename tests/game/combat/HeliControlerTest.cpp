/*
 * Tests a helicopter's firing band, its waypoint route and the clearing away of wrecks, in a
 * physics world with a floor and a player at the origin. Heli builds a gunship that neither moves
 * nor turns by itself, so distance and bearing stay as each case sets them. The route test moves
 * the player and watches the waypoint, and the wreck test builds its own falling bodies.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "game/combat/DestroyCrashedHelicopter.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/HeliControler.h"
#include "game/combat/NPCAttackHeli.h"
#include "game/core/GameConstantsLocal.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vec3;
using game::HeliControler;

// A gunship held in place (no speed, no turning) at a distance and bearing from the
// player, with one waypoint on its holder.
class HeliControlerTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override {
    game::RegisterGameCombatTypes();
    // These game values are static and outlive a test, so each test starts them afresh.
    game::GameConstantsLocal::ResetToProcessStart();
    Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    player = kittest::PlayerRig::Build(engine, {});
    player.input->SetEnabled(false);
  }
  // At yaw 0 the nose points along +z, which is straight at the player for a helicopter placed at
  // negative z.
  HeliControler& Heli(Vec3 at, float yaw) {
    engine::SceneObject& root = engine.CreateObject("Helicopter");
    root.SetActive(false);  // set up before its creation step runs
    root.transform().SetPosition(at);
    root.transform().SetRotation(engine::Quat::AngleAxis(yaw, Vec3::Up()));
    engine::SceneObject& holder = engine.CreateObject("Waypoints", &root);
    engine::SceneObject& point = engine.CreateObject("Point", &holder);
    point.transform().SetLocalPosition({0, 15, 40});
    root.AddComponent<game::NPCAttackHeli>();
    auto* heli = root.AddComponent<HeliControler>();
    heli->waypointsHoder = &holder;
    heli->waypoints = {&point};
    heli->startFireRadiousMin = 8;
    heli->startFireRadiousMax = 60;
    heli->speed = 0;
    heli->faceHeading = false;
    heli->loop = true;
    // Activated last, so the creation step finds the waypoints and the firing band already filled
    // in.
    root.SetActive(true);
    return *heli;
  }
  kittest::PlayerRig player;
};

TEST_F(HeliControlerTest, FiresOnlyInsideItsBandWithThePlayerWithinSixtyDegreesOfItsNose) {
  struct Case {
    float distance, offNose;
    bool fires;
  };
  // The band runs from 8 to 60: 5 is too near, 70 too far, and 59 just inside. At distance 20, 55
  // degrees off the nose fires and 65 does not.
  for (Case c : {Case{20, 0, true}, Case{20, 55, true}, Case{20, 65, false}, Case{5, 0, false},
                 Case{70, 0, false}, Case{59, 10, true}}) {
    // Due south of the player, turned `offNose` degrees away from him.
    HeliControler& heli = Heli({0, 0, -c.distance}, c.offNose);
    Frames(2);
    EXPECT_EQ(heli.startFire, c.fires) << c.distance << " " << c.offNose;
    // A start time below zero means that no shot has been fired yet.
    EXPECT_EQ(heli.attackHeli->shootStartTime >= 0, c.fires) << c.distance;  // a shot went off
    engine.Destroy(heli.gameObject());
    // Lets the destruction take effect before the next case builds its helicopter.
    Frames(1);
  }
}

TEST_F(HeliControlerTest, ItsRouteHangsOnThePlayerAndGoesWithHim) {
  HeliControler& heli = Heli({0, 20, -30}, 0);
  Frames(2);
  EXPECT_EQ(heli.waypointsHoder->transform().parent(), nullptr);
  // Under the helicopter at (0, 20, -30) the point would be at (0, 35, 10). Finding it at (0, 15,
  // 40) shows that its offset now counts from the player.
  EXPECT_NEAR(Vec3::Distance(heli.waypoints[0]->transform().position(), {0, 15, 40}), 0, 1e-3f);
  player.body->Teleport({10, 0, 5});
  Frames(2);
  EXPECT_NEAR(Vec3::Distance(heli.waypoints[0]->transform().position(), {10, 15, 45}), 0, 0.05f);
  // Destroyed, it stops steering and the route goes with it.
  heli.isDestroyed = true;
  player.body->Teleport({0, 0, 0});
  Frames(2);
  // The player is back at x = 0, but the point keeps the 10 from his earlier place.
  EXPECT_NEAR(heli.waypoints[0]->transform().position().x, 10, 0.05f);
  // The holder was detached from the helicopter, so it would not go as its child; this reference
  // shows whether it is removed along with it.
  engine::Ref<engine::SceneObject> holder = heli.waypointsHoder;
  engine.Destroy(heli.gameObject());
  Frames(1);
  EXPECT_FALSE(holder);
}

TEST_F(HeliControlerTest, AWreckGoesFiveSecondsAfterLandingOnAnythingButAnotherWreck) {
  auto wreck = [&](Vec3 at) -> engine::SceneObject& {
    engine::SceneObject& w = engine.CreateObject("Wreck");
    w.tag = "CrashedHelicopter";
    w.transform().SetPosition(at);
    w.AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    w.AddComponent<engine::Rigidbody>()->mass = 100;
    w.AddComponent<game::DestroyCrashedHelicopter>();
    return w;
  };
  engine::Ref<engine::SceneObject> lower = &wreck({30, 0.5f, 0});
  // Kinematic, so it stays in place as a platform, its top at y = 1, when the upper wreck lands on
  // it.
  lower->GetComponent<engine::Rigidbody>()->isKinematic = true;
  lower->GetComponent<game::DestroyCrashedHelicopter>()->SetEnabled(false);  // it stays, for the test
  engine::Ref<engine::SceneObject> upper = &wreck({30, 3, 0});               // lands on the lower wreck
  engine::Ref<engine::SceneObject> ground = &wreck({0, 3, 30});              // lands on the floor
  Seconds(2);
  // Makes 6.5 seconds in all. The ground wreck falls 2.5 m, about 0.7 s under ordinary gravity, so
  // its five seconds end at about 5.7.
  Seconds(4.5);
  EXPECT_FALSE(ground);
  EXPECT_TRUE(upper);
  EXPECT_TRUE(lower);
}

}  // namespace
