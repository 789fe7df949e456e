/*
 * Maps a progress from 0 to 1 to a place and a rotation along the points. Locate finds the segment
 * and the fraction within it, and PositionAt and RotationAt both use it, so they stay in step.
 * They deal with zero or one point themselves, because Locate needs at least two.
 */
#include "platform/camerapath/CameraPath.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CameraPath, Component)

void CameraPath::Reflect(TypeBuilder<CameraPath>& t) { t.Field("points", &CameraPath::points); }

Vec3 CameraPath::WorldPoint(size_t index) const {
  // Indices past the end give the last point, which PositionAt needs for i + 2 on the last
  // segment. The list must not be empty.
  return transform().TransformPoint(points[std::min(index, points.size() - 1)].position);
}

Quat CameraPath::WorldRotation(size_t index) const {
  const CameraPathPoint& p = points[index];
  if (SceneObject* target = p.lookTarget.Get()) {
    return Quat::LookRotation(target->transform().position() - WorldPoint(index));
  }
  return transform().rotation() * p.rotation;
}

CameraPath::Place CameraPath::Locate(float progress) const {
  size_t segments = points.size() - 1;
  progress = std::clamp(progress, 0.0f, 1.0f);
  std::vector<float> lengths(segments);
  float total = 0;
  // Straight distances between the points stand for the lengths of the curve.
  for (size_t i = 0; i < segments; ++i) total += lengths[i] = Vec3::Distance(WorldPoint(i), WorldPoint(i + 1));
  if (total <= 0) {
    // Every point in one place: share the time out evenly.
    float at = progress * static_cast<float>(segments);
    size_t segment = std::min(static_cast<size_t>(at), segments - 1);
    return {segment, at - static_cast<float>(segment)};
  }
  float way = progress * total;
  for (size_t i = 0; i < segments; ++i) {
    // With lengths 10 and 30, progress 0.5 is 20 along: 10 into the second segment, t = 1/3. The
    // last segment takes any rounding remainder.
    if (way <= lengths[i] || i + 1 == segments) return {i, lengths[i] > 0 ? std::min(1.0f, way / lengths[i]) : 1};
    way -= lengths[i];
  }
  return {segments - 1, 1};
}

Vec3 CameraPath::PositionAt(float progress) const {
  if (points.empty()) return transform().position();
  if (points.size() == 1) return WorldPoint(0);
  Place at = Locate(progress);
  size_t i = at.segment;
  Vec3 p0 = WorldPoint(i == 0 ? 0 : i - 1), p1 = WorldPoint(i), p2 = WorldPoint(i + 1), p3 = WorldPoint(i + 2);
  float t = at.t, t2 = t * t, t3 = t2 * t;
  // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Quat CameraPath::RotationAt(float progress) const {
  if (points.empty()) return transform().rotation();
  if (points.size() == 1) return WorldRotation(0);
  Place at = Locate(progress);
  const CameraPathPoint& a = points[at.segment];
  const CameraPathPoint& b = points[at.segment + 1];
  if (a.lookTarget && b.lookTarget) {
    // Between two targets the camera keeps looking at a point sliding from one to the other.
    Vec3 target = Vec3::Lerp(a.lookTarget->transform().position(), b.lookTarget->transform().position(), at.t);
    return Quat::LookRotation(target - PositionAt(progress));
  }
  return Quat::Slerp(WorldRotation(at.segment), WorldRotation(at.segment + 1), at.t);
}

}  // namespace engine
