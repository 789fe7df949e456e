/*
 * Marks the cells of a 320 by 320 grid where solid colliders stand in a body's way, then spreads
 * out from a start to find what can be walked to. Block calls belong before FloodFrom, because a
 * collider added later does not change a flood already made. Reached and WalkDistance read the
 * last flood, while Blocked needs none.
 */
#include "app/contentcheck/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

constexpr float kStep = 0.45f;   // what a body steps over
constexpr float kHead = 2.0f;    // what it walks under
constexpr float kGirth = 0.35f;  // the player's capsule radius, about

}  // namespace

// Cell 0 begins at -80 m, so 1.3 gives floor(81.3 / 0.5) = 162. The clamp puts positions beyond
// the ground in an edge cell, which keeps every index inside the tables.
int WalkGrid::Index(float v) { return std::clamp(static_cast<int>(std::floor((v + kHalfWidth) / kCell)), 0, kSide - 1); }

size_t WalkGrid::At(engine::Vec3 p) const {
  return static_cast<size_t>(Index(p.z)) * kSide + static_cast<size_t>(Index(p.x));
}

void WalkGrid::Block(const engine::Collider& collider) {
  if (collider.isTrigger) return;
  engine::Vec3 half;
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    half = box->size * 0.5f;
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    half = {capsule->radius, capsule->radius, capsule->radius};
    float along = std::max(capsule->height * 0.5f, capsule->radius);
    (capsule->direction == 0 ? half.x : capsule->direction == 1 ? half.y : half.z) = along;
  } else {
    return;
  }
  const engine::Transform& t = collider.transform();
  engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  // The corners are taken to world space before the bounds, so a turned collider blocks the whole
  // upright rectangle around it.
  for (int corner = 0; corner < 8; ++corner) {
    engine::Vec3 local = collider.center + engine::Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                        corner & 4 ? half.z : -half.z};
    engine::Vec3 w = t.TransformPoint(local);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  // Heights count from a ground at 0: a 0.3 m kerb is stepped over, a beam with its underside at
  // 2.5 m is walked under.
  if (hi.y < kStep || lo.y > kHead) return;
  for (int z = Index(lo.z - kGirth); z <= Index(hi.z + kGirth); ++z) {
    for (int x = Index(lo.x - kGirth); x <= Index(hi.x + kGirth); ++x) blocked_[static_cast<size_t>(z) * kSide + x] = 1;
  }
}

void WalkGrid::FloodFrom(engine::Vec3 from) {
  reached_.assign(blocked_.size(), 0);
  size_t start = At(from);
  // From a blocked start nothing is reached, not even the start itself.
  if (blocked_[start]) return;
  std::deque<size_t> open{start};
  reached_[start] = 1;
  while (!open.empty()) {
    size_t c = open.front();
    open.pop_front();
    int x = static_cast<int>(c % kSide), z = static_cast<int>(c / kSide);
    const int dx[] = {1, -1, 0, 0}, dz[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nx = x + dx[k], nz = z + dz[k];
      if (nx < 0 || nz < 0 || nx >= kSide || nz >= kSide) continue;
      size_t n = static_cast<size_t>(nz) * kSide + nx;
      if (blocked_[n] || reached_[n]) continue;
      // The queue visits cells in order of distance, so the first visit is the shortest way. Three
      // steps are stored as 4, which WalkDistance turns into 1.5 m.
      reached_[n] = reached_[c] + 1;
      open.push_back(n);
    }
  }
}

bool WalkGrid::Blocked(engine::Vec3 at) const { return blocked_[At(at)] != 0; }

bool WalkGrid::Reached(engine::Vec3 at) const { return !reached_.empty() && reached_[At(at)] != 0; }

float WalkGrid::WalkDistance(engine::Vec3 at) const {
  if (!Reached(at)) return -1;
  return static_cast<float>(reached_[At(at)] - 1) * kCell;
}
