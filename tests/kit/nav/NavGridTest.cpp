/*
 * Builds navigation grids from boxes in a test world and checks where they let a walker go. The
 * fixture lays a floor and a wall, a test adds its own obstacles, and the grid is built after
 * that, since it is a snapshot of the colliders at that moment. The answers checked are about
 * single points, straight lines, reachability and whole paths. The last tests cover the grid kept
 * for an engine and a world with nothing in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerRig.h"
#include "kit/core/PhysicsLayers.h"
#include "kit/nav/NavGrid.h"
#include "platform/math/Quat.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace kittest {
namespace {

using engine::Vec3;
using kit::NavGrid;

// A 40 m floor with a wall across x = 0 from z = -6 to 6, 3 m high.
class NavGridTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 0}, {0.5f, 3, 12});
  }
  NavGrid Grid() { return NavGrid::Build(engine); }

  // Every leg of the way stays on walkable ground.
  static void ExpectWalkable(const NavGrid& grid, Vec3 from, const std::vector<Vec3>& path) {
    // A path leaves out its starting point, so the first leg begins at from.
    Vec3 at = from;
    for (Vec3 p : path) {
      EXPECT_TRUE(grid.StraightWalk(at, p)) << "leg to " << p.x << ", " << p.z;
      at = p;
    }
  }
  static float Length(Vec3 from, const std::vector<Vec3>& path) {
    float total = 0;
    for (Vec3 p : path) {
      // Heights are dropped, so this is the length as seen on a map.
      total += Vec3::Distance({from.x, 0, from.z}, {p.x, 0, p.z});
      from = p;
    }
    return total;
  }
};

TEST_F(NavGridTest, AWallIsWalkedRoundAndOpenGroundWalkedStraight) {
  NavGrid grid = Grid();
  Vec3 west{-5, 0, 0}, east{5, 0, 0};
  EXPECT_FALSE(grid.StraightWalk(west, east));
  EXPECT_FALSE(grid.Walkable({0, 0, 0}));
  // The wall's face is at x = 0.25, so this point is open floor but just 0.25 m away from it.
  EXPECT_FALSE(grid.Walkable({0.5f, 0, 0})) << "the wall keeps the player's radius off it";
  EXPECT_TRUE(grid.Reachable(west, east));

  std::vector<Vec3> round = grid.FindPath(west, east);
  ASSERT_FALSE(round.empty());
  EXPECT_FLOAT_EQ(round.back().x, east.x);
  EXPECT_FLOAT_EQ(round.back().z, east.z);
  ExpectWalkable(grid, west, round);
  // Round an end of the wall: at least to z = 6 and back.
  EXPECT_GT(Length(west, round), 2 * std::sqrt(25.0f + 36.0f) - 0.5f);
  // The upper bound is the way round by z = 7, a metre past the wall's end: about 17.2 m, plus 1 m
  // of slack.
  EXPECT_LT(Length(west, round), 2 * std::sqrt(25.0f + 49.0f) + 1.0f);

  std::vector<Vec3> straight = grid.FindPath({-5, 0, -10}, {5, 0, -10});
  // z = -10 is clear of the wall, which ends at -6, so the goal is the single waypoint.
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_FLOAT_EQ(straight[0].x, 5);
}

TEST_F(NavGridTest, AStepIsClimbedAndALedgeIsNot) {
  Box("Step", {-10, 0.15f, 10}, {4, 0.3f, 4});
  // The tops are at 0.15 + 0.15 = 0.3 m for the step and 0.5 + 0.5 = 1 m for the ledge.
  Box("Ledge", {10, 0.5f, 10}, {4, 1, 4});
  NavGrid grid = Grid();
  EXPECT_TRUE(grid.Reachable({-15, 0, 10}, {-10, 0, 10}));
  EXPECT_NEAR(*grid.FloorAt({-10, 0, 10}), 0.3f, 1e-4f);
  EXPECT_FALSE(grid.Reachable({15, 0, 10}, {10, 0, 10}));
  EXPECT_TRUE(grid.Walkable({10, 1, 10})) << "its top is ground of its own";
}

TEST_F(NavGridTest, APenCannotBeEnteredAndAWayThereEndsAsNearAsItGets) {
  Box("PenNorth", {10, 1, -6}, {6, 2, 0.5f});
  Box("PenSouth", {10, 1, -12}, {6, 2, 0.5f});
  Box("PenWest", {7, 1, -9}, {0.5f, 2, 6});
  Box("PenEast", {13, 1, -9}, {0.5f, 2, 6});
  NavGrid grid = Grid();
  Vec3 inside{10, 0, -9}, outside{10, 0, 5};
  EXPECT_TRUE(grid.Walkable(inside));
  EXPECT_FALSE(grid.Reachable(outside, inside));
  std::vector<Vec3> path = grid.FindPath(outside, inside);
  ASSERT_FALSE(path.empty());
  ExpectWalkable(grid, outside, path);
  // The pen's walls stand 3 m from its centre, so ending within 4.5 m means the path came close up
  // to one of them.
  EXPECT_LT(Vec3::Distance({path.back().x, 0, path.back().z}, inside), 4.5f);
  EXPECT_TRUE(grid.Reachable(outside, path.back()));
}

TEST_F(NavGridTest, ATurnedWallBlocksAndWhatMovesOrOnlyTriggersDoesNot) {
  engine::BoxCollider& turned = Box("Turned", {-10, 1.5f, -10}, {0.5f, 3, 8});
  turned.transform().SetRotation(engine::Quat::AngleAxis(45, Vec3::Up()));
  Box("Trigger", {10, 1, 10}, {4, 2, 4}).isTrigger = true;
  Box("Soldier", {-10, 1, 10}, {1, 2, 1}, kit::layers::kCharacters);
  engine::BoxCollider& crate = Box("Crate", {10, 0.5f, -15}, {2, 1, 2});
  crate.gameObject().AddComponent<engine::Rigidbody>();
  NavGrid grid = Grid();
  EXPECT_FALSE(grid.Walkable({-10, 0, -10}));
  EXPECT_FALSE(grid.StraightWalk({-13, 0, -7}, {-7, 0, -13}));
  EXPECT_TRUE(grid.Walkable({10, 0, 10}));
  EXPECT_TRUE(grid.Walkable({-10, 0, 10}));
  EXPECT_TRUE(grid.Walkable({10, 0, -15}));
}

TEST_F(NavGridTest, TheEnginesGridIsBuiltOnceUntilItIsToldTheLevelChanged) {
  const NavGrid* first = NavGrid::For(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Reachable({5, 0, 5}, {5, 0, 10}));
  Box("Late", {5, 1.5f, 10}, {2, 3, 2});
  // The box now stands on the goal, but the stored grid predates it and still says yes.
  EXPECT_TRUE(NavGrid::For(engine)->Reachable({5, 0, 5}, {5, 0, 10}));
  NavGrid::Invalidate(engine);
  EXPECT_FALSE(NavGrid::For(engine)->Reachable({5, 0, 5}, {5, 0, 10}));
}

// Stands apart from the fixture, whose SetUp would lay a floor.
TEST(NavGridEmptyTest, NoCollidersNoGroundAndNoPath) {
  KitWorld world;
  NavGrid grid = NavGrid::Build(world.engine);
  EXPECT_TRUE(grid.empty());
  EXPECT_FALSE(grid.Walkable({}));
  EXPECT_TRUE(grid.FindPath({}, {5, 0, 5}).empty());
}

}  // namespace
}  // namespace kittest
