/*
 * Splits the view between two objects: yaw turns the player object, while pitch is held in pitch_
 * and written to this object's local rotation. OnStart must run first, as it records the
 * first-person place and the starting pitch. OnLateUpdate then rewrites the local position each
 * frame from that place, adding the offset in third person, while viewPosition keeps answering
 * with the first-person place.
 */
#include "kit/player/CameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"

namespace kit {

using engine::Quat;
using engine::Vec3;

using engine::kRadToDeg;

ENGINE_DEFINE_COMPONENT(CameraController, engine::Behaviour)

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
  t.Field("camera", &CameraController::camera)
      .Field("playerObject", &CameraController::playerObject)
      .Field("thirdPerson", &CameraController::thirdPerson)
      .Field("thirdPersonOffset", &CameraController::thirdPersonOffset)
      .Field("minPitch", &CameraController::minPitch)
      .Field("maxPitch", &CameraController::maxPitch)
      .Field("normalFieldOfView", &CameraController::normalFieldOfView);
  t.Op("LookAt", &CameraController::LookAt);
}

namespace {
std::optional<float> playerFieldOfView;
}  // namespace

void CameraController::SetPlayerFieldOfView(std::optional<float> fieldOfView) { playerFieldOfView = fieldOfView; }

std::optional<float> CameraController::PlayerFieldOfView() { return playerFieldOfView; }

void CameraController::OnStart() {
  if (engine::Camera* cam = GetCamera()) {
    if (playerFieldOfView) cam->fieldOfView = *playerFieldOfView;
    // Read after the player's choice is applied, so leaving a zoom returns to that choice.
    normalFieldOfView = cam->fieldOfView;
  }
  firstPersonPosition_ = transform().localPosition();
  placeKnown_ = true;
  float p = transform().localEulerAngles().x;
  // Brings an angle above 180 into the signed range the pitch limits use: 350 becomes -10,
  // slightly up.
  pitch_ = p > 180 ? p - 360 : p;
}

engine::Camera* CameraController::GetCamera() const {
  if (camera) return camera.Get();
  return GetComponent<engine::Camera>();
}

engine::Transform* CameraController::ViewTransform() const {
  return playerObject ? &playerObject->transform() : nullptr;
}

float CameraController::yaw() const {
  engine::Transform* body = ViewTransform();
  return body ? body->eulerAngles().y : transform().eulerAngles().y;
}

void CameraController::Look(float yawDegrees, float pitchDegrees) {
  if (engine::Transform* body = ViewTransform(); body && yawDegrees != 0) {
    // Multiplying on the left turns about the world's vertical, even if the body itself is tilted.
    body->SetRotation(Quat::AngleAxis(yawDegrees, Vec3::Up()) * body->rotation());
  }
  // Subtracted because up is negative here: looking up 10 from level gives -10.
  pitch_ -= pitchDegrees;
  ApplyPitch();
}

void CameraController::LookAt(Vec3 point) {
  // Twice: turning the body moves a camera that sits off its axis (leaning).
  for (int i = 0; i < 2; ++i) {
    Vec3 d = point - viewPosition();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point at the eye itself has no direction to turn to.
    if (d.SqrLength() < 1e-8f) return;
    float wantedYaw = std::atan2(d.x, d.z) * kRadToDeg;
    // A point one metre up and one away gives atan2(-1, 1), which is -45 degrees.
    pitch_ = std::clamp(std::atan2(-d.y, flat) * kRadToDeg, minPitch, maxPitch);
    engine::Transform* body = ViewTransform();
    if (!body) {
      // With no player object, this object has to carry yaw and pitch together.
      transform().SetRotation(Quat::Euler({pitch_, wantedYaw, 0}));
      continue;
    }
    body->SetRotation(Quat::Euler({0, wantedYaw, 0}));
    ApplyPitch();
  }
}

void CameraController::ApplyPitch() {
  pitch_ = std::clamp(pitch_, minPitch, maxPitch);
  transform().SetLocalRotation(Quat::Euler({pitch_, 0, 0}));
}

void CameraController::SetZoom(float fieldOfView) {
  if (engine::Camera* cam = GetCamera()) cam->fieldOfView = fieldOfView > 0 ? fieldOfView : normalFieldOfView;
}

void CameraController::SetNormalFieldOfView(float fieldOfView) {
  engine::Camera* cam = GetCamera();
  // Equal values mean the camera is not zoomed. A zoomed one keeps its view and picks up the new
  // value at SetZoom(0).
  if (cam && cam->fieldOfView == normalFieldOfView) cam->fieldOfView = fieldOfView;
  normalFieldOfView = fieldOfView;
}

Vec3 CameraController::viewPosition() const {
  if (!thirdPerson || !placeKnown_) return transform().position();
  engine::Transform* parent = transform().parent();
  // Without a parent, local and world positions are the same.
  return parent ? parent->TransformPoint(firstPersonPosition_) : firstPersonPosition_;
}

Vec3 CameraController::viewDirection() const { return transform().forward(); }

void CameraController::OnLateUpdate() {
  if (!placeKnown_) return;
  Vec3 place = firstPersonPosition_;
  // The offset turns with the pitch, so the camera swings around the first-person place as the
  // view tilts.
  if (thirdPerson) place += transform().localRotation() * thirdPersonOffset;
  transform().SetLocalPosition(place);
}

}  // namespace kit
