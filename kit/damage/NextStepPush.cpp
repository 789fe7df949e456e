/*
 * Holds back a push until the fixed clock has passed the value read at the start.
 */
#include "kit/damage/NextStepPush.h"

#include <utility>

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

engine::Sequence NextStepPush::Run(engine::Ref<engine::Rigidbody> body, std::function<void(engine::Rigidbody&)> push) {
  double before = engine::Time::fixedTime();
  co_await engine::WaitUntil{[before] { return engine::Time::fixedTime() > before; }};
  // Body may have changed during the wait.
  if (body && !body->isKinematic) push(*body);
}

}  // namespace kit
