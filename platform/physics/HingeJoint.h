#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// Turns about `axis` only, between lowerLimit and upperLimit degrees from the pose it
// took hold in: a knee, an elbow, a door.
class HingeJoint : public Joint {
  ENGINE_COMPONENT(HingeJoint)
 public:
  float lowerLimit = -45;
  float upperLimit = 45;

  Limits limits() const override;
};

}  // namespace engine
