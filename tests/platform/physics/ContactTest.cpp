/*
 * Checks which contact messages the physics world sends, to which side and how often, by reading
 * the text logs kept by probes on the touching objects. The trigger cases share a zone and a
 * kinematic ball made in SetUp; the others build their own scene on the plain fixture. Tests place
 * colliders, run frames so that the steps can find contacts, then compare the logs. A log grows
 * until a test clears it, so later expectations repeat earlier events. Step sizes are chosen so
 * that a moved shape stops at least once inside what it crosses.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace physicstest {
namespace {

using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

// A trigger zone at the origin and a kinematic ball that a test moves through it.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The zone has no body and spans -1 to 1 on each axis, so the ball of radius 0.5 overlaps it
    // along x once its centre is nearer than 1.5.
    zone = &Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zoneProbe = zone->gameObject().AddComponent<ContactProbe>();
    ball = &Sphere("Ball", {-5, 0, 0}, 0.5f);
    ball->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
    ballProbe = ball->gameObject().AddComponent<ContactProbe>();
  }
  // Moves the ball by its body over several steps, as a character's controller would.
  void MoveBall(Vec3 to, int steps = 5) {
    auto* rb = ball->gameObject().GetComponent<engine::Rigidbody>();
    Vec3 from = ball->transform().position();
    for (int i = 1; i <= steps; ++i) {
      // Interpolating from the fixed start makes the last step, where the fraction is 1, land on
      // the target. From x = -5 to 0 the stops are -4, -3, -2, -1 and 0, so the overlap begins at
      // the fourth. The cast keeps the fraction from being an integer division.
      rb->MovePosition(Vec3::Lerp(from, to, static_cast<float>(i) / steps));
      Frames(1);
    }
  }

  engine::BoxCollider* zone = nullptr;
  engine::SphereCollider* ball = nullptr;
  ContactProbe* zoneProbe = nullptr;
  ContactProbe* ballProbe = nullptr;
};

TEST_F(TriggerTest, EachCrossingEntersAndLeavesOnceOnBothSides) {
  Frames(3);
  EXPECT_THAT(zoneProbe->events, IsEmpty());
  MoveBall({0, 0, 0});
  Frames(10);  // resting inside sends nothing more
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Ball"));
  EXPECT_THAT(ballProbe->events, ElementsAre("enter Zone"));
  MoveBall({5, 0, 0});
  // Coming back from x = 5 the ball re-enters at x = 1, and the next move takes it out through the
  // top at its first stop, y = 2, where its underside is at 1.5.
  MoveBall({0, 0.5f, 0});
  MoveBall({0, 8, 0});
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Ball", "exit Ball", "enter Ball", "exit Ball"));
  EXPECT_THAT(ballProbe->events, ElementsAre("enter Zone", "exit Zone", "enter Zone", "exit Zone"));
  EXPECT_NEAR(ball->transform().position().y, 8, 1e-5f);
}

TEST_F(TriggerTest, LeavingTheWorldInsideTellsTheSurvivor) {
  MoveBall({0, 0, 0});
  ball->gameObject().SetActive(false);
  // No frame has run since the ball was switched off, so the exit has to be sent from within
  // SetActive. The new enter further down does wait for a step.
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Ball", "exit Ball"));
  Frames(3);
  ball->gameObject().SetActive(true);
  Frames(1);
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Ball", "exit Ball", "enter Ball"));

  // The zone itself switched off: the ball is told, once.
  ballProbe->events.clear();
  zone->SetEnabled(false);
  Frames(3);
  zone->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(ballProbe->events, ElementsAre("exit Zone", "enter Zone"));

  // Destroyed inside: the exit comes at the end of that frame, and nothing after.
  zoneProbe->events.clear();
  engine.Destroy(ball->gameObject());
  Frames(1);
  EXPECT_THAT(zoneProbe->events, ElementsAre("exit Ball"));
  Frames(3);
  EXPECT_THAT(zoneProbe->events, ElementsAre("exit Ball"));
}

TEST_F(TriggerTest, StaticSceneryInsideAZoneSendsNothing) {
  // Neither the crate nor the zone has a body, and the ball stays out at x = -5, so an overlap
  // between two bodiless colliders is all there is to report.
  Box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Frames(3);
  EXPECT_THAT(zoneProbe->events, IsEmpty());
}

TEST_F(TriggerTest, ABodyParkedInsideAZoneStaysInsideUntilItLeaves) {
  Box("Ground", {0, -1.5f, 0}, {20, 1, 20});
  // The ground's top is level with the zone's floor at y = -1. The crate drops 0.25 and rests with
  // its centre at -0.75, wholly inside the zone.
  auto& crate = Box("Crate", {0, -0.5f, 0}, {0.5f, 0.5f, 0.5f});
  auto* body = crate.gameObject().AddComponent<engine::Rigidbody>();
  // Waits only as long as parking takes, up to 300 frames or 6 seconds, and the assertion after it
  // stops the test if the crate never parked.
  for (int i = 0; i < 300 && physics.Count().parked == 0; ++i) Frames(1);
  ASSERT_EQ(physics.Count().parked, 1);
  Frames(10);
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Crate"));

  // A trigger carried through it does not wake it.
  auto& sensor = Sphere("Sensor", {-3, -0.75f, 0}, 0.5f);
  sensor.isTrigger = true;
  auto* carrier = sensor.gameObject().AddComponent<engine::Rigidbody>();
  carrier->isKinematic = true;
  auto* sensorProbe = sensor.gameObject().AddComponent<ContactProbe>();
  for (int i = 1; i <= 20; ++i) {
    // Travels from x = -2.7 to 3 at the crate's resting height. The shapes first overlap at the
    // eighth step, x = -0.6, since they meet when the centres are 0.75 apart.
    carrier->MovePosition({-3 + 0.3f * static_cast<float>(i), -0.75f, 0});
    Frames(1);
  }
  // The sensor also dips into the ground, whose top is at -1 while its own underside is at -1.25,
  // so its log may hold more than the crate.
  EXPECT_THAT(sensorProbe->events, testing::Contains("enter Crate"));
  EXPECT_EQ(physics.Count().parked, 1);

  zoneProbe->events.clear();
  // VelocityChange ignores mass, so the crate starts at 12 m/s. It is clear of the zone once its
  // centre passes x = 1.25, which the 1.5 checked below ensures.
  body->AddForce({12, 0, 0}, engine::ForceMode::VelocityChange);
  Frames(60);
  EXPECT_GT(crate.transform().position().x, 1.5f);
  EXPECT_THAT(zoneProbe->events, ElementsAre("exit Crate"));
}

TEST_F(TriggerTest, HandlersMaySwitchOffWhatTouchedThem) {
  // The ball is switched off while its own enter message is still being delivered, and the exit
  // this causes must still reach the zone, after the enter.
  zoneProbe->onEnter = [](engine::Collider& other) { other.gameObject().SetActive(false); };
  MoveBall({0, 0, 0});
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Ball", "exit Ball"));
  EXPECT_FALSE(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());  // the zone
  // Leaving triggers out drops the zone from the result, so zero means that nothing solid is at
  // the origin.
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, engine::LayerMask::kAll,
                                           engine::QueryTriggerInteraction::Ignore)
                .size(),
            0u);
}

TEST_F(PhysicsTest, TriggerRidingAKinematicBodyMeetsStaticColliders) {
  // A homing shot: a trigger on a kinematic body, flown into a soldier with no body.
  auto& soldier = Box("Soldier", {0, 0, 5}, {1, 2, 1}, 13);
  auto* soldierProbe = soldier.gameObject().AddComponent<ContactProbe>();
  auto& shot = Sphere("Shot", {0, 0, 0}, 0.1f);
  shot.isTrigger = true;
  auto* rb = shot.gameObject().AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  auto* shotProbe = shot.gameObject().AddComponent<ContactProbe>();
  for (int i = 1; i <= 20; ++i) {
    // Steps of 0.5 cannot jump the soldier, who is 1 deep. The shot overlaps at z = 4.5, 5 and 5.5
    // and is out at 6.
    rb->MovePosition({0, 0, 0.5f * i});
    Frames(1);
  }
  EXPECT_THAT(shotProbe->events, ElementsAre("enter Soldier", "exit Soldier"));
  EXPECT_THAT(soldierProbe->events, ElementsAre("enter Shot", "exit Shot"));
}

TEST_F(PhysicsTest, PartsOfABodyReportWhichPartTouched) {
  auto& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundProbe = ground.gameObject().AddComponent<ContactProbe>();
  engine::SceneObject& cart = Object("Cart", {0, 2, 0});
  // Without rotation the cart lands level, so both wheels reach the ground.
  cart.AddComponent<engine::Rigidbody>()->freezeRotation = true;
  auto* cartProbe = cart.AddComponent<ContactProbe>();
  for (float x : {-1.0f, 1.0f}) {
    engine::SceneObject& wheel = engine.CreateObject(x < 0 ? "WheelL" : "WheelR", &cart);
    wheel.transform().SetLocalPosition({x, 0, 0});
    wheel.AddComponent<engine::SphereCollider>()->radius = 0.5f;
  }
  Frames(100);
  // Both wheels can land in the same step, so their order is left open.
  EXPECT_THAT(groundProbe->events, testing::UnorderedElementsAre("collide WheelL", "collide WheelR"));
  // The body's own object hears of its parts' contacts.
  EXPECT_THAT(cartProbe->events, ElementsAre("collide Ground", "collide Ground"));
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, FallingBodyCollidesWithTheGroundOnceAndSettles) {
  auto& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundProbe = ground.gameObject().AddComponent<ContactProbe>();
  auto& crate = Box("Crate", {0, 3, 0});
  auto* rb = crate.gameObject().AddComponent<engine::Rigidbody>();
  auto* probe = crate.gameObject().AddComponent<ContactProbe>();
  // Three seconds: the fall takes about 0.7, and the rest is for settling.
  Frames(150);
  EXPECT_THAT(probe->events, ElementsAre("collide Ground"));
  EXPECT_THAT(groundProbe->events, ElementsAre("collide Crate"));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);

  // A collision is told from the receiver's side: collider and rigidbody are the other party's,
  // and the ground has no body. Contact normals point towards the receiver, up for the crate and
  // down for the ground, and relativeVelocity changes sign likewise.
  const engine::Collision& c = probe->collisions.at(0);
  EXPECT_EQ(c.collider.Get(), &ground);
  EXPECT_FALSE(c.rigidbody);
  EXPECT_EQ(c.gameObject(), &ground.gameObject());
  // It landed after falling 2.5 m: about 7 m/s, the ground rising towards it.
  EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.3f);
  ASSERT_FALSE(c.contacts.empty());
  for (const auto& p : c.contacts) {
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(p.point.y, 0, 0.1f);
  }
  const engine::Collision& g = groundProbe->collisions.at(0);
  EXPECT_EQ(g.rigidbody.Get(), rb);
  EXPECT_NEAR(g.relativeVelocity.y, -7.0f, 0.3f);
  EXPECT_NEAR(g.contacts.at(0).normal.y, -1, 1e-3f);
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
  physics.SetLayersCollide(13, 0, false);
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& ghost = Box("Ghost", {0, 1, 0}, {1, 1, 1}, 13);
  ghost.gameObject().AddComponent<engine::Rigidbody>();
  auto* probe = ghost.gameObject().AddComponent<ContactProbe>();
  Frames(50);
  EXPECT_THAT(probe->events, IsEmpty());
  // One second of free fall from y = 1 ends near -4, whereas a crate stopped by the ground would
  // rest at 0.5.
  EXPECT_LT(ghost.transform().position().y, -2);
}

}  // namespace
}  // namespace physicstest
