#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace engine {

// A polyline through `positions`, in world space or relative to its object.
class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;

  size_t positionCount() const { return positions.size(); }
  void SetPositionCount(size_t count) { positions.resize(count); }
  // Out-of-range indices are ignored on writes and read as the origin.
  void SetPosition(size_t index, Vec3 position);
  Vec3 GetPosition(size_t index) const { return index < positions.size() ? positions[index] : Vec3{}; }
  Vec3 WorldPosition(size_t index) const;
  Bounds bounds() const override;
};

}  // namespace engine
