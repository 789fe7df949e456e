#pragma once

#include <vector>

#include "platform/camerapath/CameraPathPoint.h"
#include "platform/core/Component.h"

namespace engine {

// A smooth curve through its points (a Catmull-Rom spline), walked at an even pace:
// each stretch takes a share of the way in proportion to its length.
class CameraPath : public Component {
  ENGINE_COMPONENT(CameraPath)
 public:
  std::vector<CameraPathPoint> points;

  // `progress` runs from 0 (the first point) to 1 (the last); world space.
  Vec3 PositionAt(float progress) const;
  Quat RotationAt(float progress) const;

 private:
  struct Place {
    size_t segment;
    float t;  // within the segment
  };
  Place Locate(float progress) const;
  Vec3 WorldPoint(size_t index) const;
  Quat WorldRotation(size_t index) const;
};

}  // namespace engine
