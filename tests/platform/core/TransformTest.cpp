/*
 * Checks world and local poses along a chain of parents, reparenting, the version number that
 * tells when a world pose has changed, and the rotation helpers. The tests build small
 * hierarchies, change transforms and compare positions and directions with values worked out by
 * hand, within 1e-4 because rotations leave rounding errors. A child's world position is its local
 * one scaled, turned and then moved by its parent.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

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
  // {0, 0, 1} is doubled to {0, 0, 2}, turned to {2, 0, 0} and moved by 10 along X.
  ExpectNear(child.transform().position(), {12, 0, 0});  // forward of a 90° yaw is +X
  child.transform().SetPosition({10, 5, 0});
  // The way back: 5 above the parent, untouched by the yaw, is halved by the scale of 2.
  ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentWithAndWithoutKeepingTheWorldPose) {
  Engine engine;
  SceneObject& a = engine.CreateObject("a");
  SceneObject& b = engine.CreateObject("b");
  SceneObject& c = engine.CreateObject("c");
  b.transform().SetPosition({0, 0, 5});
  c.transform().SetPosition({1, 1, 1});
  // With true the world pose is kept, so the local position becomes {1, 1, 1} less {0, 0, 5}.
  c.transform().SetParent(&b.transform(), true);
  ExpectNear(c.transform().position(), {1, 1, 1});
  ExpectNear(c.transform().localPosition(), {1, 1, -4});
  // With false the local numbers are kept instead. The new parent is at the origin, so they become
  // the world position too.
  c.transform().SetParent(&a.transform(), false);
  ExpectNear(c.transform().localPosition(), {1, 1, -4});
  ExpectNear(c.transform().position(), {1, 1, -4});
  EXPECT_EQ(engine.FindObject("a/c"), &c);
  EXPECT_EQ(c.Path(), "a/c");
}

TEST(Transform, ACachedPoseIsWorkedOutAgainWhenAnythingAboveMoves) {
  Engine engine;
  SceneObject& root = engine.CreateObject("root");
  SceneObject& mid = engine.CreateObject("mid", &root);
  SceneObject& leaf = engine.CreateObject("leaf", &mid);
  SceneObject& other = engine.CreateObject("other");
  mid.transform().SetLocalPosition({0, 1, 0});
  leaf.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf.transform().position(), {0, 1, 1});
  uint32_t seen = leaf.transform().worldVersion();

  // Read again with nothing moved: the same version.
  ExpectNear(leaf.transform().position(), {0, 1, 1});
  mid.transform().SetLocalPosition({0, 1, 0});  // to where it was already
  EXPECT_EQ(leaf.transform().worldVersion(), seen);

  // Each kind of change above the leaf reaches it, however often it is read between.
  struct Step {
    // The changes build on one another, so their order matters and leafAt is the position after
    // all steps so far.
    const char* what;
    std::function<void()> change;
    Vec3 leafAt;
  };
  // After the first move mid is at {5, 1, 0}, and its yaw turns the leaf's offset from +Z to +X,
  // giving {6, 1, 0}. Doubling the root puts mid at {5, 2, 0} and the leaf 2 further, at {7, 2,
  // 0}. Under other, at the origin, only mid's own {0, 1, 0} and yaw are left: {1, 1, 0}.
  const Step steps[] = {
      {"root moved", [&] { root.transform().SetPosition({5, 0, 0}); }, {5, 1, 1}},
      {"mid turned", [&] { mid.transform().SetLocalEulerAngles({0, 90, 0}); }, {6, 1, 0}},
      {"root scaled", [&] { root.transform().SetLocalScale({2, 2, 2}); }, {7, 2, 0}},
      {"mid moved off under other", [&] { mid.transform().SetParent(&other.transform(), false); }, {1, 1, 0}},
      {"other moved by Translate", [&] { other.transform().Translate({0, 0, 3}); }, {1, 1, 3}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_NE(leaf.transform().worldVersion(), seen);
    seen = leaf.transform().worldVersion();
    ExpectNear(leaf.transform().position(), step.leafAt);
    // Read twice, so that an answer given with nothing changed since is checked too.
    ExpectNear(leaf.transform().position(), step.leafAt);
  }
  // The old parent's moves no longer reach it.
  root.transform().SetPosition({-50, 0, 0});
  EXPECT_EQ(leaf.transform().worldVersion(), seen);
}

TEST(Transform, ReparentUnderInactiveParentDeactivates) {
  Engine engine;
  SceneObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  SceneObject& o = engine.CreateObject("o");
  o.transform().SetParent(&hidden.transform());
  // The object's own flag is untouched; only the combined state takes the parent into account.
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
  // Forward and the world's up are parallel here, so the two alone do not settle the sideways
  // axis.
  o.transform().LookAt({1, 12, 3});  // straight up still gives a valid rotation
  ExpectNear(o.transform().forward(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{0, 45, 0}, Vec3{10, 200, 5}, Vec3{350, 90, 0}}) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Compares rotations, not angles, since different angles can describe one rotation: a pitch of
    // 350 is the same as -10.
    EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
