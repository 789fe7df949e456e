#pragma once

#include <string>
#include <vector>

#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "platform/core/Engine.h"

namespace engine {
class Rigidbody;
}

namespace kittest {

// A soldier as the template builds it, made in code: the root (enemy AI, damage
// receiver, animator) and body parts on layer 13, each a collider, a kinematic body
// and a hit location. `parts` cuts the list (head, torso, legs, arms) short, so a
// rig may have one ragdoll body or none.
struct SoldierRig {
  engine::SceneObject* root = nullptr;
  kit::EnemyAI* ai = nullptr;
  kit::DamageReceiver* receiver = nullptr;
  std::vector<kit::HitLocationReceiver*> parts;
  std::vector<engine::Rigidbody*> bodies;

  static constexpr int kAllParts = 6;
  static SoldierRig Build(engine::Engine& engine, const std::string& name, engine::Vec3 foot, int parts = kAllParts);

  kit::HitLocationReceiver& head() const { return *parts.at(0); }
  kit::HitLocationReceiver& torso() const { return *parts.at(1); }
};

}  // namespace kittest
