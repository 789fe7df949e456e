#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// A ball joint whose swing is held within a cone about `axis` and whose twist about it
// is held within twistLimit either way: a shoulder, a hip, a neck. Degrees.
class ConeTwistJoint : public Joint {
  ENGINE_COMPONENT(ConeTwistJoint)
 public:
  float swingLimit1 = 45;  // sideways: about the object's forward, made square to the axis
  float swingLimit2 = 45;  // to the front and back
  float twistLimit = 20;

  Limits limits() const override;
};

}  // namespace engine
