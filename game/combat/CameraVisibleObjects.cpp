/*
 * Checks on each update whether the centre of an object's bounds is in front of the camera, within
 * its pixels and not behind another collider. IsInView makes the tests in that order and stops at
 * the first that fails. OnUpdate drops the result, so there only the log tells of it. OnStart
 * replaces cam with the camera on its own object.
 */
#include "game/combat/CameraVisibleObjects.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CameraVisibleObjects, engine::Behaviour)

void CameraVisibleObjects::Reflect(engine::TypeBuilder<CameraVisibleObjects>& t) {
  t.Field("cam", &CameraVisibleObjects::cam).Field("check", &CameraVisibleObjects::check);
}

void CameraVisibleObjects::OnStart() { cam = GetComponent<engine::Camera>(); }

void CameraVisibleObjects::OnUpdate() {
  if (check) IsInView(gameObject(), *check);
}

bool CameraVisibleObjects::IsInView(engine::SceneObject&, engine::SceneObject& toCheck) {
  engine::Camera* camera = cam.Get();
  const engine::Renderer* renderer = toCheck.GetComponentInChildren<engine::Renderer>();
  // Nothing to see through, or nothing to be seen.
  if (!camera || !renderer) return false;
  // One point stands for the whole object: with its centre off screen it counts as out of view
  // even if an edge shows.
  const engine::Vec3 centre = renderer->bounds().center;
  const engine::Vec3 screen = camera->WorldToScreenPoint(centre);
  // Must come before the bounds test, since a point behind the camera can still project to x and y
  // within the screen.
  if (screen.z < 0) {
    engine::Log::Info("Behind: " + toCheck.name);
    return false;
  }
  if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(camera->pixelWidth()) ||
      screen.y > static_cast<float>(camera->pixelHeight())) {
    engine::Log::Info("OutOfBounds: " + toCheck.name);
    return false;
  }
  const std::optional<engine::RaycastHit> hit = engine::Physics::Linecast(camera->transform().position(), centre);
  const engine::SceneObject* blocker = hit && hit->collider ? &hit->collider->gameObject() : nullptr;
  // A line that meets nothing counts as clear. The target is recognised by name, so its collider
  // has to sit on an object named like toCheck.
  if (!blocker || blocker->name == toCheck.name) return true;
  if (blocker->CompareTag("Flesh")) {
    engine::Log::Info(toCheck.name + " occluded by " + blocker->name);
  } else {
    engine::Log::Info(toCheck.name + " occluded hurdel between cam n enemy  " + blocker->name);
  }
  return false;
}

}  // namespace game
