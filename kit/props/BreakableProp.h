#pragma once

#include "kit/contract/Damageable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kit {

// A crate, a window, a bottle: takes hits until its hit points run out, then is
// swapped for its broken pieces, once.
class BreakableProp : public engine::Component, public Damageable {
  ENGINE_COMPONENT(BreakableProp)
 public:
  float hitPoints = 20;
  // Kept inactive in the scene; put in the prop's place, detached, and shown.
  engine::Ref<engine::SceneObject> brokenObject;
  engine::AudioClipPtr breakSound;
  bool broken = false;

  void TakeDamage(const DamageInfo& hit) override;
  void TakeDamage(float amount);

 private:
  void Break();
};

}  // namespace kit
