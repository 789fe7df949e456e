#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

class Weapon;

// A burst of bright billboards at the muzzle in the frame of each shot: it watches the
// weapon's shot count, so the weapon knows nothing of it. Sits on a child at the
// gun's front with a particle system that does not emit by itself.
class MuzzleFlash : public engine::Behaviour {
  ENGINE_COMPONENT(MuzzleFlash)
 public:
  // The weapon of the parent object when empty.
  engine::Ref<Weapon> weapon;
  int burst = 3;

  void OnLateUpdate() override;

 private:
  int seenShots_ = -1;
};

}  // namespace kit
