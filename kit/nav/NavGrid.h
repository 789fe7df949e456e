#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {
class Engine;
}

namespace kit {

// Where a character of the player's size can walk on a level: a height field of the
// level's static colliders in square cells (the top surface over each cell), a cell
// walkable when nothing within the character's radius rises or falls by more than a
// step. Built once per level; paths are A* over its cells, pulled straight where a
// straight walk is clear. Soldiers and the autoplay bot share it.
class NavGrid {
 public:
  struct Settings {
    float cellSize = 0.5f;
    float agentRadius = 0.4f;
    float stepHeight = 0.45f;
    // A search gives up after this many cells and walks to the nearest place it found.
    int maxExpansions = 30000;
  };

  // From the engine's enabled static colliders: solid, on no rigid body, and not on the
  // characters' or the player's layers. Empty without a physics world or colliders.
  static NavGrid Build(engine::Engine& engine, const Settings& settings);
  static NavGrid Build(engine::Engine& engine) { return Build(engine, Settings{}); }
  // The grid of what is loaded now, built on the first ask after a scene load; nullptr
  // without a physics world.
  static const NavGrid* For(engine::Engine& engine);
  // Built again at the next ask (a level's geometry was switched on by hand).
  static void Invalidate(engine::Engine& engine);

  bool empty() const { return width_ == 0 || depth_ == 0; }
  int width() const { return width_; }
  int depth() const { return depth_; }
  int walkableCells() const { return walkableCount_; }
  const Settings& settings() const { return settings_; }

  bool Walkable(engine::Vec3 point) const;
  // The top surface under the point, if the grid has one there.
  std::optional<float> FloorAt(engine::Vec3 point) const;
  // Both on walkable cells joined by walkable cells.
  bool Reachable(engine::Vec3 from, engine::Vec3 to) const;
  // A walk along the straight line stays on walkable cells, with no step up or down
  // higher than the step height.
  bool StraightWalk(engine::Vec3 from, engine::Vec3 to) const;
  // The middle of the nearest walkable cell within `radius` metres.
  std::optional<engine::Vec3> NearestWalkable(engine::Vec3 point, float radius) const;
  // Waypoints after `from`, the last at `to` or, when `to` cannot be reached, at the
  // nearest place to it that can. Empty when `from` is on no walkable cell and none is
  // near. Heights are the floor's.
  std::vector<engine::Vec3> FindPath(engine::Vec3 from, engine::Vec3 to) const;

  // The middles of walkable cells on a lattice `spacing` metres apart that `from` can
  // reach: places to go and look.
  std::vector<engine::Vec3> ReachableLattice(engine::Vec3 from, float spacing) const;

 private:
  friend class NavGridBuilder;
  static constexpr int32_t kNoRegion = -1;

  int Index(int x, int z) const { return z * width_ + x; }
  bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
  // The cell under a point, or -1 outside the grid.
  int CellOf(engine::Vec3 p) const;
  engine::Vec3 Centre(int cell) const;
  bool Open(int cell) const { return cell >= 0 && walkable_[static_cast<size_t>(cell)] != 0; }
  bool Step(int a, int b) const;
  int NearestOpenCell(engine::Vec3 p, int radiusCells) const;
  // A* from start to goal; the cells from start to the goal, or to the cell nearest it.
  std::vector<int> Search(int start, int goal, engine::Vec3 target) const;
  void LabelRegions();

  Settings settings_;
  float originX_ = 0;
  float originZ_ = 0;
  int width_ = 0;
  int depth_ = 0;
  int walkableCount_ = 0;
  std::vector<float> floor_;  // NaN where nothing is under the cell
  std::vector<uint8_t> walkable_;
  std::vector<int32_t> region_;
  // The search's scratch, kept between searches (one thread plays the game).
  mutable std::vector<float> cost_;
  mutable std::vector<int32_t> parent_;
  mutable std::vector<uint32_t> visited_;
  mutable uint32_t searchStamp_ = 0;
};

}  // namespace kit
