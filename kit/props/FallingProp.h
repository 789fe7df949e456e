#pragma once

#include "kit/contract/Damageable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace kit {

// Something that hangs or stands until it is hit, then drops under physics: its body
// (kinematic until then) is handed to gravity at the first hit.
class FallingProp : public engine::Component, public Damageable {
  ENGINE_COMPONENT(FallingProp)
 public:
  // The body on this object when empty.
  engine::Ref<engine::Rigidbody> body;
  engine::AudioClipPtr fallSound;
  bool fallen = false;

  void TakeDamage(const DamageInfo& hit) override;
  void TakeDamage(float amount);
};

}  // namespace kit
