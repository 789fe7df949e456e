#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class Camera;
}

namespace kit {

// Points the player's view: turns the player object about the vertical axis and its own
// object (the camera's) up and down. In third person the camera sits behind and above
// its first-person place, looking the same way.
class CameraController : public engine::Behaviour {
  ENGINE_COMPONENT(CameraController)
 public:
  // The main camera; the camera on this object when empty.
  engine::Ref<engine::Camera> camera;
  // The object turned left and right: the player's root.
  engine::Ref<engine::SceneObject> playerObject;
  bool thirdPerson = false;
  // Where the third-person camera sits, relative to the first-person view.
  engine::Vec3 thirdPersonOffset{0.4f, 0.3f, -2.5f};
  // Up (negative) and down (positive) limits of the view, degrees.
  float minPitch = -85;
  float maxPitch = 85;
  // Field of view when not zoomed; read from the camera at start, unless the player
  // chose one (SetPlayerFieldOfView).
  float normalFieldOfView = 60;

  void OnStart() override;
  void OnLateUpdate() override;

  // Turns the view by the given degrees: right and up positive.
  void Look(float yawDegrees, float pitchDegrees);
  // Turns the view so the camera looks at a world point.
  void LookAt(engine::Vec3 point);
  float pitch() const { return pitch_; }
  float yaw() const;
  // A zoomed field of view, or the normal one with zero.
  void SetZoom(float fieldOfView);
  // A new unzoomed field of view, shown at once unless zoomed.
  void SetNormalFieldOfView(float fieldOfView);
  // The player's field of view for every view that starts from now on (none: the
  // camera's own). Process-wide, as the setting is.
  static void SetPlayerFieldOfView(std::optional<float> fieldOfView);
  static std::optional<float> PlayerFieldOfView();
  engine::Camera* GetCamera() const;
  // Where shots start and the way they go: the first-person view, whichever view shows.
  engine::Vec3 viewPosition() const;
  engine::Vec3 viewDirection() const;

 private:
  void ApplyPitch();
  engine::Transform* ViewTransform() const;

  float pitch_ = 0;
  engine::Vec3 firstPersonPosition_;
  bool placeKnown_ = false;
};

}  // namespace kit
