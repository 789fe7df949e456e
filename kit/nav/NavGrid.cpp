/*
 * Answers walking questions on a grid of square cells: what is open, what joins up, and which way
 * to go. Cells are numbered row by row, and floor_, walkable_ and region_ are all indexed by that
 * number. LabelRegions marks connected cells, so reachability is a comparison of two labels
 * instead of a search. FindPath snaps its ends to open cells, tries a straight walk, and otherwise
 * runs Search and straightens the result. Search writes to shared scratch arrays even though it is
 * const, so two searches on one grid must not overlap.
 */
#include "kit/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace kit {

using engine::Vec3;

namespace {

constexpr float kDiagonal = 1.41421356f;
// The four straight neighbours come first and the diagonals last. Search tells a diagonal by k >=
// 4 and LabelRegions stops after the first four, so the order matters.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
// Cells looked round for a walkable one when a point stands on none (against a wall).
constexpr int kSnapCells = 4;
// The search leans on its estimate: ways at most this much longer than the shortest,
// found with a fraction of the cells looked at (a wall's far side is reached by
// going along it, not by flooding the field in front of it).
constexpr float kGreed = 1.5f;

}  // namespace

int NavGrid::CellOf(Vec3 p) const {
  if (empty()) return -1;
  // floor rather than a plain cast: a point 0.2 cells before the origin must give -1, where a cast
  // would round it to cell 0.
  int x = static_cast<int>(std::floor((p.x - originX_) / settings_.cellSize));
  int z = static_cast<int>(std::floor((p.z - originZ_) / settings_.cellSize));
  return Inside(x, z) ? Index(x, z) : -1;
}

// The cell must be a valid index. In a grid 10 wide, cell 23 is x 3, z 2. A cell with no floor
// gets height 0, so NaN does not leak into positions.
Vec3 NavGrid::Centre(int cell) const {
  int x = cell % width_, z = cell / width_;
  float f = floor_[static_cast<size_t>(cell)];
  return {originX_ + (static_cast<float>(x) + 0.5f) * settings_.cellSize, std::isnan(f) ? 0 : f,
          originZ_ + (static_cast<float>(z) + 0.5f) * settings_.cellSize};
}

// Compares floors only; a NaN floor on either side makes the test false.
bool NavGrid::Step(int a, int b) const {
  return std::fabs(floor_[static_cast<size_t>(a)] - floor_[static_cast<size_t>(b)]) <= settings_.stepHeight;
}

bool NavGrid::Walkable(Vec3 point) const { return Open(CellOf(point)); }

std::optional<float> NavGrid::FloorAt(Vec3 point) const {
  int c = CellOf(point);
  if (c < 0 || std::isnan(floor_[static_cast<size_t>(c)])) return std::nullopt;
  return floor_[static_cast<size_t>(c)];
}

bool NavGrid::Reachable(Vec3 from, Vec3 to) const {
  int a = CellOf(from), b = CellOf(to);
  return Open(a) && Open(b) && region_[static_cast<size_t>(a)] == region_[static_cast<size_t>(b)];
}

// Samples the line at most half a cell apart and checks each change of cell. With cells of 0.5, a
// length of 1.2 takes 5 steps. Equal points take none, which also avoids dividing by zero, and the
// answer is then true if the cell is open.
bool NavGrid::StraightWalk(Vec3 from, Vec3 to) const {
  int previous = CellOf(from);
  if (!Open(previous)) return false;
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  float length = d.Length();
  int steps = static_cast<int>(std::ceil(length / (settings_.cellSize * 0.5f)));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    int c = CellOf({from.x + d.x * t, 0, from.z + d.z * t});
    if (c == previous) continue;
    if (!Open(c) || !Step(previous, c)) return false;
    // A diagonal slip between two cells touches both of its corners' neighbours.
    int px = previous % width_, pz = previous / width_, cx = c % width_, cz = c / width_;
    if (px != cx && pz != cz && (!Open(Index(cx, pz)) || !Open(Index(px, cz)))) return false;
    previous = c;
  }
  return true;
}

// Looks in square rings round the point and stops at the first ring with an open cell, taking the
// one whose middle is closest. The point may lie outside the grid, as cells off the edge are
// skipped.
int NavGrid::NearestOpenCell(Vec3 p, int radiusCells) const {
  if (empty()) return -1;
  int cx = static_cast<int>(std::floor((p.x - originX_) / settings_.cellSize));
  int cz = static_cast<int>(std::floor((p.z - originZ_) / settings_.cellSize));
  if (Inside(cx, cz) && Open(Index(cx, cz))) return Index(cx, cz);
  int best = -1;
  float bestSq = 1e30f;
  for (int r = 1; r <= radiusCells; ++r) {
    for (int z = cz - r; z <= cz + r; ++z) {
      for (int x = cx - r; x <= cx + r; ++x) {
        // Keeps only the ring's border; the cells inside it were tried at smaller r.
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != r || !Inside(x, z) || !Open(Index(x, z))) continue;
        Vec3 c = Centre(Index(x, z));
        float sq = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
        if (sq < bestSq) {
          bestSq = sq;
          best = Index(x, z);
        }
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

std::optional<Vec3> NavGrid::NearestWalkable(Vec3 point, float radius) const {
  int c = NearestOpenCell(point, static_cast<int>(std::ceil(radius / settings_.cellSize)));
  if (c < 0) return std::nullopt;
  return Centre(c);
}

// With goal -1 it spreads until the cells or the budget run out, then returns the way to the
// expanded cell nearest the target. The result starts with the start cell and is never empty.
std::vector<int> NavGrid::Search(int start, int goal, Vec3 target) const {
  const size_t cells = floor_.size();
  if (cost_.size() != cells) {
    cost_.assign(cells, 0);
    parent_.assign(cells, -1);
    visited_.assign(cells, 0);
  }
  // A cell's cost and parent count only if its stamp is this search's, which saves clearing the
  // arrays each time. When the counter wraps to 0 the stamps are cleared, so that old ones cannot
  // match.
  if (++searchStamp_ == 0) {
    std::fill(visited_.begin(), visited_.end(), 0);
    searchStamp_ = 1;
  }
  const float cell = settings_.cellSize;
  // Counts in cells: the shorter axis is covered by diagonals and the rest straight. For 5 by 2
  // cells that is 5 + 0.414 * 2, about 5.83, times kGreed.
  auto heuristic = [&](int c) {
    Vec3 p = Centre(c);
    float dx = std::fabs(p.x - target.x) / cell, dz = std::fabs(p.z - target.z) / cell;
    return kGreed * (std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz));
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto visit = [&](int c, float g, int from) {
    auto i = static_cast<size_t>(c);
    // A cheaper way to a seen cell queues it again, even after it was expanded; the greedy
    // estimate can reach a cell by a dearer way first.
    if (visited_[i] == searchStamp_ && cost_[i] <= g) return;
    visited_[i] = searchStamp_;
    cost_[i] = g;
    parent_[i] = from;
    open.emplace(g + heuristic(c), c);
  };
  visit(start, 0, -1);
  int nearest = start;
  float nearestH = heuristic(start);
  int expanded = 0;
  while (!open.empty() && expanded < settings_.maxExpansions) {
    auto [f, c] = open.top();
    open.pop();
    float g = cost_[static_cast<size_t>(c)];
    // The queue cannot lower an entry's cost, so older ones stay in it. Taking the estimate off f
    // gives back the cost it was queued with; the small margin absorbs float rounding.
    if (f - heuristic(c) > g + 1e-4f) continue;  // a stale entry
    ++expanded;
    if (float h = heuristic(c); h < nearestH) {
      nearestH = h;
      nearest = c;
    }
    if (c == goal) break;
    int x = c % width_, z = c / width_;
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], nz = z + kDz[k];
      if (!Inside(nx, nz)) continue;
      int n = Index(nx, nz);
      if (!Open(n) || !Step(c, n)) continue;
      // No cutting a corner past a cell that cannot be stood on.
      if (k >= 4 && (!Open(Index(nx, z)) || !Open(Index(x, nz)))) continue;
      visit(n, g + (k >= 4 ? kDiagonal : 1.0f), c);
    }
  }
  // A goal that was queued already has parents back to the start, so it serves even when the
  // budget ended before its turn.
  int end = goal >= 0 && visited_[static_cast<size_t>(goal)] == searchStamp_ ? goal : nearest;
  std::vector<int> cellsOut;
  for (int c = end; c >= 0; c = parent_[static_cast<size_t>(c)]) cellsOut.push_back(c);
  std::reverse(cellsOut.begin(), cellsOut.end());
  return cellsOut;
}

std::vector<Vec3> NavGrid::FindPath(Vec3 from, Vec3 to) const {
  int start = NearestOpenCell(from, kSnapCells);
  if (start < 0) return {};
  Vec3 begin = Open(CellOf(from)) ? from : Centre(start);
  int goal = NearestOpenCell(to, kSnapCells);
  // Regions settle this before any search, so an unreachable target is not hunted as a goal.
  bool reachable = goal >= 0 && region_[static_cast<size_t>(goal)] == region_[static_cast<size_t>(start)];
  bool goalExact = reachable && Open(CellOf(to));
  if (goalExact && StraightWalk(begin, to)) {
    std::vector<Vec3> out;
    if (begin.x != from.x || begin.z != from.z) out.push_back(begin);
    out.push_back(to);
    return out;
  }
  std::vector<int> cells = Search(start, reachable ? goal : -1, to);
  std::vector<Vec3> out;
  if (begin.x != from.x || begin.z != from.z) out.push_back(begin);
  // Pull the path straight: from each corner go as far along it as a straight walk reaches.
  Vec3 anchor = begin;
  // Cell 0 is where the walk begins, so it is no waypoint. If the anchor sees cell 3 but not cell
  // 4, cell 3 is kept and becomes the next anchor; the last cell is kept regardless.
  for (size_t i = 1; i < cells.size(); ++i) {
    if (i + 1 < cells.size() && StraightWalk(anchor, Centre(cells[i + 1]))) continue;
    anchor = Centre(cells[i]);
    out.push_back(anchor);
  }
  if (goalExact && cells.back() == goal) {
    if (out.empty() || (out.size() == 1 && begin.x != from.x)) {
      out.push_back(to);
    } else {
      out.back() = to;
    }
  }
  // Happens when the start cell is itself the nearest place to a target that cannot be reached.
  if (out.empty()) out.push_back(Centre(cells.back()));
  return out;
}

// Floods outward from each unlabelled open cell, across straight neighbours no more than a step
// apart. It reads walkable_ and floor_, so both must be filled first; closed cells keep kNoRegion.
void NavGrid::LabelRegions() {
  region_.assign(floor_.size(), kNoRegion);
  int32_t next = 0;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(floor_.size()); ++start) {
    if (!Open(start) || region_[static_cast<size_t>(start)] != kNoRegion) continue;
    region_[static_cast<size_t>(start)] = next;
    stack.push_back(start);
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      int x = c % width_, z = c / width_;
      for (int k = 0; k < 4; ++k) {
        int nx = x + kDx[k], nz = z + kDz[k];
        if (!Inside(nx, nz)) continue;
        int n = Index(nx, nz);
        if (!Open(n) || region_[static_cast<size_t>(n)] != kNoRegion || !Step(c, n)) continue;
        // Labelled when pushed, not when popped, so that no cell enters the stack twice.
        region_[static_cast<size_t>(n)] = next;
        stack.push_back(n);
      }
    }
    ++next;
  }
}

std::vector<Vec3> NavGrid::ReachableLattice(Vec3 from, float spacing) const {
  std::vector<Vec3> out;
  int start = NearestOpenCell(from, kSnapCells);
  if (start < 0) return out;
  int32_t region = region_[static_cast<size_t>(start)];
  // At least 1, or the loops below would never advance. A spacing of 3 with cells of 0.5 gives 6:
  // points at 3, 9, 15 and so on, each snapping to an open cell up to 3 cells away.
  int every = std::max(1, static_cast<int>(std::round(spacing / settings_.cellSize)));
  for (int z = every / 2; z < depth_; z += every) {
    for (int x = every / 2; x < width_; x += every) {
      int c = NearestOpenCell(Centre(Index(x, z)), every / 2);
      if (c >= 0 && region_[static_cast<size_t>(c)] == region) out.push_back(Centre(c));
    }
  }
  return out;
}

}  // namespace kit
