/*
 * Checks how local and world poses follow from each other as parents move, turn, scale and change,
 * and how LookAt and Euler angles become rotations. Each test builds its own Engine or works on
 * bare quaternions, and vectors are compared within 1e-4 because they pass through float
 * rotations.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldPoseFollowsParents) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("parent");
  SceneObject& child = engine.CreateObject("child", &parent);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10.
  ExpectNear(child.transform().position(), {12, 0, 0});  // forward of a 90° yaw is +X
  child.transform().SetPosition({10, 5, 0});
  // The parent's pose is undone: (10, 5, 0) less (10, 0, 0) is (0, 5, 0), which the yaw leaves
  // alone and the scale halves.
  ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentWithAndWithoutKeepingTheWorldPose) {
  Engine engine;
  SceneObject& a = engine.CreateObject("a");
  SceneObject& b = engine.CreateObject("b");
  SceneObject& c = engine.CreateObject("c");
  b.transform().SetPosition({0, 0, 5});
  c.transform().SetPosition({1, 1, 1});
  c.transform().SetParent(&b.transform(), true);
  ExpectNear(c.transform().position(), {1, 1, 1});
  // Keeping the world pose rewrites the local one: z is 1 - 5 = -4. Passing false below keeps
  // these local numbers instead and lets the world position change.
  ExpectNear(c.transform().localPosition(), {1, 1, -4});
  c.transform().SetParent(&a.transform(), false);
  ExpectNear(c.transform().localPosition(), {1, 1, -4});
  ExpectNear(c.transform().position(), {1, 1, -4});
  EXPECT_EQ(engine.FindObject("a/c"), &c);
  EXPECT_EQ(c.Path(), "a/c");
}

TEST(Transform, ReparentUnderInactiveParentDeactivates) {
  Engine engine;
  SceneObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  SceneObject& o = engine.CreateObject("o");
  o.transform().SetParent(&hidden.transform());
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FALSE(o.activeInHierarchy());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  SceneObject& o = engine.CreateObject("o");
  o.transform().SetPosition({1, 2, 3});
  o.transform().LookAt({1, 2, 13});
  ExpectNear(o.transform().forward(), {0, 0, 1});
  o.transform().LookAt({11, 2, 3});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(o.transform().up(), {0, 1, 0});
  o.transform().LookAt({1, 12, 3});  // straight up still gives a valid rotation
  ExpectNear(o.transform().forward(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{0, 45, 0}, Vec3{10, 200, 5}, Vec3{350, 90, 0}}) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Rotations are compared, not angles, since different angle triples can name the same
    // rotation.
    EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
