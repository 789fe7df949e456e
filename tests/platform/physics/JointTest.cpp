#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"

namespace physicstest {
namespace {

using engine::Vec3;
using testing::ElementsAre;

engine::Rigidbody& BodyOn(engine::Collider& c, bool kinematic = false) {
  auto* rb = c.gameObject().AddComponent<engine::Rigidbody>();
  rb->isKinematic = kinematic;
  return *rb;
}

TEST_F(PhysicsTest, AJointHoldsItsBodyAtTheAnchorOnlyOnceOneEndIsSimulated) {
  // A bar hung from a kinematic beam at its top end, let go sideways.
  auto& beam = Box("Beam", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  engine::Rigidbody& beamBody = BodyOn(beam, true);
  auto& bar = Box("Bar", {0, 4, 0}, {0.1f, 2, 0.1f});
  engine::Rigidbody& barBody = BodyOn(bar, true);
  auto* joint = bar.gameObject().AddComponent<engine::ConeTwistJoint>();
  joint->connectedBody = &beamBody;
  joint->anchor = {0, 1, 0};
  joint->swingLimit1 = joint->swingLimit2 = 80;
  Frames(2);
  EXPECT_FALSE(joint->IsActing());
  EXPECT_EQ(physics.Count().jointsActing, 0);

  barBody.isKinematic = false;
  barBody.SetVelocity({3, 0, 0});
  EXPECT_TRUE(joint->IsActing());
  Frames(100);
  Vec3 top = bar.transform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(Vec3::Distance(top, {0, 5, 0}), 0, 0.05f);
  EXPECT_LT(bar.transform().position().y, 4.5f);  // it swings below the beam

  // A body leaving the world takes its joints with it; its partner falls free.
  beamBody.SetEnabled(false);
  EXPECT_FALSE(joint->IsActing());
  Frames(25);
  EXPECT_LT(bar.transform().position().y, 3);
}

TEST_F(PhysicsTest, AHingeTurnsAboutItsPinWithinItsLimits) {
  // A door hinged to the world on its left edge, pushed open round +Y.
  auto& door = Box("Door", {0.5f, 1, 0}, {1, 2, 0.05f});
  engine::Rigidbody& body = BodyOn(door);
  body.useGravity = false;
  auto* hinge = door.gameObject().AddComponent<engine::HingeJoint>();
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->lowerLimit = -30;
  hinge->upperLimit = 30;
  Frames(1);
  body.SetAngularVelocity({0, 4, 0});
  Frames(50);
  Vec3 edge = door.transform().TransformPoint({-0.5f, 0, 0});
  EXPECT_NEAR(Vec3::Distance(edge, {0, 1, 0}), 0, 0.02f);
  float opened = engine::Quat::Angle(door.transform().rotation(), engine::Quat::Identity());
  EXPECT_GT(opened, 20);
  EXPECT_LT(opened, 34);
  EXPECT_NEAR(door.transform().position().y, 1, 0.02f);
}

TEST_F(PhysicsTest, BodiesAtRestSleepKinematicOnesTooAndWakeWhenNeeded) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = Box("Crate", {0, 1, 0});
  engine::Rigidbody& crateBody = BodyOn(crate);
  auto& post = Sphere("Post", {5, 0.5f, 0});
  engine::Rigidbody& postBody = BodyOn(post, true);
  auto* probe = post.gameObject().AddComponent<ContactProbe>();
  Frames(200);
  EXPECT_TRUE(crateBody.IsSleeping());
  EXPECT_EQ(physics.Count().awake, 0);

  // Moved, a kinematic body is awake again.
  postBody.MovePosition({5, 0.5f, 1});
  Frames(1);
  EXPECT_EQ(physics.Count().awake, 1);
  Frames(200);
  EXPECT_EQ(physics.Count().awake, 0);

  // A zone switched on round a sleeping body still tells of it.
  auto& zone = Box("Zone", {5, 0.5f, 1}, {2, 2, 2}, 0, true);
  auto* zoneProbe = zone.gameObject().AddComponent<ContactProbe>();
  Frames(2);
  EXPECT_THAT(zoneProbe->events, ElementsAre("enter Post"));
  EXPECT_THAT(probe->events, ElementsAre("enter Zone"));

  // A push wakes a sleeper.
  crateBody.AddForce({0, 0, 50}, engine::ForceMode::Impulse);
  EXPECT_FALSE(crateBody.IsSleeping());
  Frames(5);
  EXPECT_GT(crate.transform().position().z, 0.5f);
}

// Parked, a body at rest is scenery to Bullet; each way of waking it brings it and the
// bodies jointed to it back to the simulation.
TEST_F(PhysicsTest, BodiesLongAtRestAreParkedAndWhateverWouldWakeThemDoes) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = Box("Crate", {0, 0.5f, 0});
  engine::Rigidbody& crateBody = BodyOn(crate);
  auto& lid = Box("Lid", {0, 1.2f, 0}, {1, 0.2f, 1});
  engine::Rigidbody& lidBody = BodyOn(lid);
  auto* hinge = lid.gameObject().AddComponent<engine::HingeJoint>();
  hinge->connectedBody = &crateBody;
  hinge->anchor = {0, -0.1f, 0};
  auto park = [&] {
    for (int i = 0; i < 300 && physics.Count().parked < 2; ++i) Frames(1);
    ASSERT_EQ(physics.Count().parked, 2);
    EXPECT_EQ(physics.Count().jointsActing, 0);
    EXPECT_TRUE(crateBody.IsSleeping());
    EXPECT_EQ(physics.Count().simulated, 2);  // parked, still counted
  };
  auto awakeTogether = [&] {
    EXPECT_EQ(physics.Count().parked, 0);
    EXPECT_FALSE(crateBody.IsSleeping());
    EXPECT_FALSE(lidBody.IsSleeping());
    Frames(1);
    EXPECT_EQ(physics.Count().jointsActing, 1);
  };
  Frames(10);
  EXPECT_EQ(physics.Count().parked, 0);

  park();
  lidBody.AddForce({0, 0, 3}, engine::ForceMode::Impulse);  // a push on one wakes both
  awakeTogether();
  Frames(10);
  EXPECT_GT(crate.transform().position().z, 0.05f);  // the hinge dragged the crate along

  park();
  auto& rock = Sphere("Rock", {0, 3, 0}, 0.3f);  // something landing on it
  BodyOn(rock);
  for (int i = 0; i < 60 && physics.Count().parked > 0; ++i) Frames(1);
  awakeTogether();
  engine.DestroyImmediate(rock.gameObject());

  park();
  crate.transform().SetPosition(crate.transform().position() + Vec3{2, 0, 0});  // moved by hand
  Frames(1);
  awakeTogether();

  park();
  crateBody.mass = 4;  // a setting changed
  Frames(1);
  awakeTogether();

  // Still found by a ray while parked.
  park();
  auto hit = physics.Raycast(crate.transform().position() + Vec3{0, 0, -5}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &crate);
}

}  // namespace
}  // namespace physicstest
