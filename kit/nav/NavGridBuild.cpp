/*
 * Turns the scene's fixed colliders into a height field and works out which of its cells an agent
 * can stand on. Build runs the stages in a set order, since each reads what the one before it
 * wrote: bounds are gathered, the grid is sized to hold them, floor heights are filled in, and
 * cells too near an edge or a step are ruled out before regions are labelled. Upright boxes give
 * their height straight from their bounds, while other shapes only mark cells for a ray cast down
 * later.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "kit/core/PhysicsLayers.h"
#include "kit/nav/NavGrid.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriangleMesh.h"

namespace kit {
namespace {

using engine::Vec3;

// Marks a cell without floor. NaN compares unequal even to itself, so a cell must be tested with
// std::isnan, never with ==.
constexpr float kNoFloor = std::numeric_limits<float>::quiet_NaN();
// Past this a level is not a level: a stray collider far off must not make a huge grid.
constexpr float kMaxExtent = 1000;

bool OnCharacterLayer(int layer) {
  return layer == layers::kPlayer || layer == layers::kCharacters || layer == layers::kPlayerSecond;
}

struct Shape {
  const engine::Collider* collider = nullptr;
  Vec3 min, max;
  // An upright box whose faces line up with the grid: its bounds are its shape.
  bool aligned = false;
};

void Grow(Shape& s, Vec3 p) {
  s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
  s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
}

// An axis still lies along a grid axis after the turn when one of its components stays near 1 in
// size. Quarter turns about any axis pass; a turn of 5 degrees leaves cos 5 = 0.996, below 0.999,
// and fails.
bool AxisAligned(engine::Quat q) {
  constexpr float kTolerance = 1e-3f;
  for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
    Vec3 a = q * axis;
    float biggest = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    if (biggest < 1 - kTolerance) return false;
  }
  return true;
}

// World bounds of a collider. They start inside out, so the first Grow sets both ends. Unknown
// collider kinds and meshes without vertices give nullopt, which makes the caller leave them out.
std::optional<Shape> BoundsOf(const engine::Collider& c) {
  const engine::Transform& t = c.gameObject().transform();
  Shape s{&c, {1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, false};
  Vec3 scale = t.lossyScale();
  // Round shapes take the largest scale for their radius, so uneven scaling makes the bounds too
  // wide rather than too narrow. The extra cells only cost a ray.
  float widest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
    Vec3 h = box->size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the signs: i = 5 is binary 101, giving +x, -y, +z.
      Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
      Grow(s, t.TransformPoint(c.center + corner));
    }
    s.aligned = AxisAligned(t.rotation());
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
    Vec3 at = t.TransformPoint(c.center);
    float r = sphere->radius * widest;
    Grow(s, at - Vec3{r, r, r});
    Grow(s, at + Vec3{r, r, r});
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    Vec3 axis = capsule->direction == 0 ? Vec3::Right() : capsule->direction == 2 ? Vec3::Forward() : Vec3::Up();
    // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. A capsule
    // shorter than its own width gives 0 and is treated as a sphere.
    float half = std::max(capsule->height * 0.5f - capsule->radius, 0.0f);
    float r = capsule->radius * widest;
    for (float end : {-half, half}) {
      Vec3 at = t.TransformPoint(c.center + axis * end);
      Grow(s, at - Vec3{r, r, r});
      Grow(s, at + Vec3{r, r, r});
    }
  } else if (auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c)) {
    if (!mesh->mesh() || mesh->mesh()->vertices.empty()) return std::nullopt;
    for (Vec3 v : mesh->mesh()->vertices) Grow(s, t.TransformPoint(v));
  } else {
    return std::nullopt;
  }
  return s;
}

}  // namespace

// Rasterises the colliders' tops into the grid's height field.
class NavGridBuilder {
 public:
  NavGridBuilder(engine::Engine& engine, const NavGrid::Settings& settings) : engine_(engine) {
    grid_.settings_ = settings;
  }

  // Moves the grid out, so a builder serves one call. With no shapes the grid goes back unsized,
  // holding only its settings.
  NavGrid Build() {
    CollectShapes();
    if (shapes_.empty()) return std::move(grid_);
    Size();
    Rasterise();
    Erode();
    grid_.LabelRegions();
    return std::move(grid_);
  }

 private:
  void CollectShapes() {
    for (engine::Collider* c : engine_.FindObjectsOfType<engine::Collider>()) {
      // Floor heights are read once, so anything that may move is left out: bodies with a
      // rigidbody and characters. Triggers stop nobody and are no floor.
      if (!c->enabled() || c->isTrigger || c->attachedRigidbody() || OnCharacterLayer(c->gameObject().layer)) continue;
      std::optional<Shape> s = BoundsOf(*c);
      if (!s || s->max.x - s->min.x > kMaxExtent || s->max.z - s->min.z > kMaxExtent) continue;
      shapes_.push_back(*s);
      // Remembered so that Rasterise can tell these colliders from others its rays meet.
      statics_.insert(c);
    }
  }

  void Size() {
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const Shape& s : shapes_) {
      minX = std::min(minX, s.min.x);
      minZ = std::min(minZ, s.min.z);
      maxX = std::max(maxX, s.max.x);
      maxZ = std::max(maxZ, s.max.z);
      top_ = std::max(top_, s.max.y);
      // One below the lowest shape, so a ray still reaches a surface lying exactly at the bottom.
      // With shapes from 0 to 3, rays start at 4 and end at -1.
      bottom_ = std::min(bottom_, s.min.y - 1);
    }
    float cell = grid_.settings_.cellSize;
    grid_.originX_ = minX;
    grid_.originZ_ = minZ;
    // Rounded up so the last partial cell is kept: 10.2 across with cells of 0.5 is 20.4, so 21
    // cells. A flat extent still gets one.
    grid_.width_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell)));
    grid_.depth_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cell)));
    size_t cells = static_cast<size_t>(grid_.width_) * static_cast<size_t>(grid_.depth_);
    grid_.floor_.assign(cells, kNoFloor);
    needsRay_.assign(cells, 0);
  }

  // Cells whose square the shape's footprint overlaps.
  template <class F>
  void ForCells(const Shape& s, F&& f) {
    float cell = grid_.settings_.cellSize;
    int x0 = std::max(0, static_cast<int>(std::floor((s.min.x - grid_.originX_) / cell)));
    int z0 = std::max(0, static_cast<int>(std::floor((s.min.z - grid_.originZ_) / cell)));
    // The clamp matters at the far edge: 10 across with cells of 0.5 makes 20 cells, yet a shape
    // ending at 10 computes index 20, one past the last.
    int x1 = std::min(grid_.width_ - 1, static_cast<int>(std::floor((s.max.x - grid_.originX_) / cell)));
    int z1 = std::min(grid_.depth_ - 1, static_cast<int>(std::floor((s.max.z - grid_.originZ_) / cell)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) f(grid_.Index(x, z));
    }
  }

  void Rasterise() {
    for (const Shape& s : shapes_) {
      ForCells(s, [&](int i) {
        auto at = static_cast<size_t>(i);
        if (s.aligned) {
          float& f = grid_.floor_[at];
          // The NaN test must come first: std::max with NaN as its first argument returns NaN, and
          // the cell would stay without floor.
          f = std::isnan(f) ? s.max.y : std::max(f, s.max.y);
        } else {
          needsRay_[at] = 1;
        }
      });
    }
    // Round, tilted and meshed shapes: the first static surface straight down.
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine_);
    // Without a physics world only the upright boxes contribute floor.
    if (!world) return;
    const int mask = ~engine::LayerMask::Of({layers::kPlayer, layers::kCharacters, layers::kPlayerSecond});
    const float from = top_ + 1;
    for (size_t i = 0; i < needsRay_.size(); ++i) {
      if (!needsRay_[i]) continue;
      Vec3 c = grid_.Centre(static_cast<int>(i));
      // Starts from any box top already found, so a ray hit can raise the floor but not lower it.
      float best = grid_.floor_[i];
      // All hits are needed, not just the first: a movable object resting on the floor may be
      // struck before the floor itself.
      for (const engine::RaycastHit& hit : world->RaycastAll({c.x, from, c.z}, {0, -1, 0}, from - bottom_, mask,
                                                             engine::QueryTriggerInteraction::Ignore)) {
        if (!statics_.contains(hit.collider.Get())) continue;
        if (std::isnan(best) || hit.point.y > best) best = hit.point.y;
      }
      grid_.floor_[i] = best;
    }
  }

  // A cell is walkable when every cell within the radius has a floor within a step of its own.
  void Erode() {
    const auto& st = grid_.settings_;
    // Radius 0.4 with cells of 0.25 is 1.6, rounded up to 2, so a 5 by 5 square is checked. At
    // least the direct neighbours are looked at, even for a zero radius.
    int reach = std::max(1, static_cast<int>(std::ceil(st.agentRadius / st.cellSize)));
    grid_.walkable_.assign(grid_.floor_.size(), 0);
    grid_.walkableCount_ = 0;
    for (int z = 0; z < grid_.depth_; ++z) {
      for (int x = 0; x < grid_.width_; ++x) {
        float f = grid_.floor_[static_cast<size_t>(grid_.Index(x, z))];
        if (std::isnan(f)) continue;
        bool open = true;
        for (int dz = -reach; dz <= reach && open; ++dz) {
          for (int dx = -reach; dx <= reach && open; ++dx) {
            // Beyond the grid there is no known floor, so its border counts as a drop.
            if (!grid_.Inside(x + dx, z + dz)) {
              open = false;
              break;
            }
            float g = grid_.floor_[static_cast<size_t>(grid_.Index(x + dx, z + dz))];
            // Heights are compared with the middle cell, not from neighbour to neighbour. With a
            // step of 0.3 and a reach of 2, floors at 0, 0.25 and 0.5 in a row close the first
            // cell, because 0.5 is too far above it.
            open = !std::isnan(g) && std::fabs(g - f) <= st.stepHeight;
          }
        }
        if (open) {
          grid_.walkable_[static_cast<size_t>(grid_.Index(x, z))] = 1;
          ++grid_.walkableCount_;
        }
      }
    }
  }

  engine::Engine& engine_;
  NavGrid grid_;
  std::vector<Shape> shapes_;
  std::unordered_set<const engine::Collider*> statics_;
  std::vector<uint8_t> needsRay_;
  float top_ = -1e30f;
  float bottom_ = 1e30f;
};

NavGrid NavGrid::Build(engine::Engine& engine, const Settings& settings) {
  return NavGridBuilder(engine, settings).Build();
}

}  // namespace kit
