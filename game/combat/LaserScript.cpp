/*
 * Redraws a line each frame from the object's position along its forward axis, ending at the
 * raycast's hit or at a fixed reach.
 */
#include "game/combat/LaserScript.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace game {

namespace {
constexpr float kReach = 1000;
}

ENGINE_DEFINE_COMPONENT(LaserScript, engine::Behaviour)

void LaserScript::Reflect(engine::TypeBuilder<LaserScript>& t) { t.Field("line", &LaserScript::line); }

void LaserScript::OnStart() { line = GetComponent<engine::LineRenderer>(); }

void LaserScript::OnUpdate() {
  engine::LineRenderer* laser = line.Get();
  if (!laser) return;
  // Points 0 and 1 are written below, so the line must hold at least two.
  if (laser->positionCount() < 2) laser->SetPositionCount(2);
  const engine::Vec3 from = transform().position();
  const engine::Vec3 aim = transform().forward();
  laser->SetPosition(0, from);
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(from, aim);
  // kReach applies only to a miss: from the origin, aiming along z, the end is (0, 0, 1000).
  laser->SetPosition(1, hit ? hit->point : from + aim * kReach);
}

}  // namespace game
