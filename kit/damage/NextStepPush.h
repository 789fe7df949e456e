#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Rigidbody;
}

namespace kit {

// A body just handed from kinematic to physics (a ragdoll at death) joins the
// simulation at the next physics step; a push given before then is lost. This waits
// for that step and then pushes, if the body is still there and simulated.
class NextStepPush {
 public:
  static engine::Sequence Run(engine::Ref<engine::Rigidbody> body, std::function<void(engine::Rigidbody&)> push);
};

}  // namespace kit
