#include "SoldierRig.h"

#include "kit/ai/RegisterKitAiTypes.h"
#include "kit/damage/RegisterKitDamageTypes.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConeTwistJoint.h"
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
  // Its joint to the torso: the pivot from the foot, and the cone's limits (none for
  // the torso itself).
  engine::Vec3 pivot;
  float swing1, swing2, twist;
};

// Apart from one another, so a falling ragdoll does not start in a tangle.
constexpr Part kParts[] = {
    {"Head", {0, 1.65f, 0}, {0.12f, 0, 0}, 2, true, {0, 1.42f, 0}, 30, 35, 40},
    {"Torso", {0, 1.1f, 0}, {0.4f, 0.6f, 0.25f}, 1, false, {}, 0, 0, 0},
    {"LeftLeg", {-0.1f, 0.42f, 0}, {0.14f, 0.75f, 0.14f}, 0.5f, false, {-0.1f, 0.8f, 0}, 20, 60, 10},
    {"RightLeg", {0.1f, 0.42f, 0}, {0.14f, 0.75f, 0.14f}, 0.5f, false, {0.1f, 0.8f, 0}, 20, 60, 10},
    {"LeftArm", {-0.32f, 1.1f, 0}, {0.1f, 0.55f, 0.1f}, 0.5f, false, {-0.32f, 1.38f, 0}, 80, 80, 30},
    {"RightArm", {0.32f, 1.1f, 0}, {0.1f, 0.55f, 0.1f}, 0.5f, false, {0.32f, 1.38f, 0}, 80, 80, 30},
};

// As the template's: limbs that stop turning soon once down.
constexpr float kRagdollAngularDrag = 2;
constexpr float kRagdollSleepSpeed = 2.4f;
constexpr float kRagdollSleepAngularSpeed = 3.75f;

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
    body->angularDrag = kRagdollAngularDrag;
    body->sleepSpeed = kRagdollSleepSpeed;
    body->sleepAngularSpeed = kRagdollSleepAngularSpeed;
    auto* hit = o.AddComponent<kit::HitLocationReceiver>();
    hit->damageMultiplier = p.multiplier;
    hit->isHead = p.head;
    rig.parts.push_back(hit);
    rig.bodies.push_back(body);
    rig.receiver->ragdollBodies.emplace_back(body);
  }
  // Jointed to the torso, when it has one.
  for (size_t i = 0; rig.bodies.size() > 1 && i < rig.bodies.size(); ++i) {
    const Part& p = kParts[i];
    if (i == 1) continue;
    auto* joint = rig.bodies[i]->gameObject().AddComponent<engine::ConeTwistJoint>();
    joint->connectedBody = rig.bodies[1];
    joint->anchor = p.pivot - p.centre;
    joint->swingLimit1 = p.swing1;
    joint->swingLimit2 = p.swing2;
    joint->twistLimit = p.twist;
  }
  return rig;
}

}  // namespace kittest
