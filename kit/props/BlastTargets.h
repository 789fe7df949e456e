#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class BreakableProp;
class DamageReceiver;
class ExplosiveProp;
class FallingProp;
class Landmine;
class PlayerController;

// What one blast reaches, each once however many of its colliders are in range: the
// characters' receivers (a hit location counts as its owner), players, props and the
// bodies to push. The exploding prop itself and what it carries are left out.
struct BlastTargets {
  std::vector<engine::Ref<DamageReceiver>> receivers;
  std::vector<engine::Ref<PlayerController>> players;
  std::vector<engine::Ref<FallingProp>> falling;
  std::vector<engine::Ref<BreakableProp>> breakable;
  std::vector<engine::Ref<ExplosiveProp>> explosive;
  std::vector<engine::Ref<Landmine>> landmines;
  std::vector<engine::Ref<engine::Rigidbody>> bodies;

  static BlastTargets Around(const ExplosiveProp& source, engine::Vec3 centre, float radius, int layerMask);
  void DamageProps(float amount) const;
};

}  // namespace kit
