#include "SoldierRig.h"

#include "kit/ai/KitAiTypes.h"
#include "kit/damage/KitDamageTypes.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kittest {
namespace {

struct Part {
  const char* name;
  engine::Vec3 centre;  // from the foot
  engine::Vec3 size;    // a box; x alone is a sphere's radius
  float multiplier;
  bool head;
};

// Apart from one another, so a falling ragdoll does not start in a tangle.
constexpr Part kParts[] = {
    {"Head", {0, 1.65f, 0}, {0.12f, 0, 0}, 2, true},
    {"Torso", {0, 1.1f, 0}, {0.4f, 0.6f, 0.25f}, 1, false},
    {"LeftLeg", {-0.1f, 0.42f, 0}, {0.14f, 0.75f, 0.14f}, 0.5f, false},
    {"RightLeg", {0.1f, 0.42f, 0}, {0.14f, 0.75f, 0.14f}, 0.5f, false},
    {"LeftArm", {-0.32f, 1.1f, 0}, {0.1f, 0.55f, 0.1f}, 0.5f, false},
    {"RightArm", {0.32f, 1.1f, 0}, {0.1f, 0.55f, 0.1f}, 0.5f, false},
};

}  // namespace

SoldierRig SoldierRig::Build(engine::Engine& engine, const std::string& name, engine::Vec3 foot, int parts) {
  kit::RegisterKitDamageTypes();
  kit::RegisterKitAiTypes();
  SoldierRig rig;
  rig.root = &engine.CreateObject(name);
  rig.root->layer = 13;
  rig.root->transform().SetPosition(foot);
  rig.root->AddComponent<engine::Animator>();
  rig.receiver = rig.root->AddComponent<kit::DamageReceiver>();
  rig.ai = rig.root->AddComponent<kit::EnemyAI>();
  for (int i = 0; i < parts && i < kAllParts; ++i) {
    const Part& p = kParts[i];
    engine::SceneObject& o = engine.CreateObject(p.name, rig.root);
    o.layer = 13;
    o.tag = "Flesh";
    o.transform().SetLocalPosition(p.centre);
    if (p.head) {
      o.AddComponent<engine::SphereCollider>()->radius = p.size.x;
    } else {
      o.AddComponent<engine::BoxCollider>()->size = p.size;
    }
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->mass = 8;
    auto* hit = o.AddComponent<kit::HitLocationReceiver>();
    hit->damageMultiplier = p.multiplier;
    hit->isHead = p.head;
    rig.parts.push_back(hit);
    rig.bodies.push_back(body);
    rig.receiver->ragdollBodies.emplace_back(body);
  }
  return rig;
}

}  // namespace kittest
