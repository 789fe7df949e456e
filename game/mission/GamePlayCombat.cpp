// What combat asks of the mission controller: another gunship while more are needed,
// the player's view around the bullet camera, and the level end's view behind the
// player.

#include "game/mission/GamePlay.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

namespace game {

void GamePlay::SpawnHelicopter() {
  if (helicopters.empty()) return;
  const engine::Ref<engine::SceneObject>& chosen =
      helicopters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(helicopters.size())))];
  if (!chosen) return;
  gameObject().engine().Clone(*chosen, chosen->transform().position(), chosen->transform().rotation());
}

void GamePlay::fpsAnim() {
  if (!fpsPlayer) return;
  if (kit::InputComponent* input = fpsPlayer->input.Get()) {
    input->SetEnabled(false);
    input->zoomPress = false;
    input->zoomHold = false;
    input->firePress = false;
    input->fireHold = false;
  }
  if (fpsPlayer->cameraController) fpsPlayer->cameraController->thirdPerson = true;
}

engine::Camera* GamePlay::PlayerCamera() const {
  return fpsPlayer && fpsPlayer->cameraController ? fpsPlayer->cameraController->GetCamera() : nullptr;
}

void GamePlay::SetPlayerFarPlane(float farPlane) {
  if (engine::Camera* camera = PlayerCamera()) camera->farClipPlane = farPlane;
}

void GamePlay::RestoreFarPlaneAfterBulletCamera() {
  // The bullet camera leaves the player's view at exactly 5 while it flies.
  engine::Camera* camera = PlayerCamera();
  if (camera && camera->farClipPlane == 5) camera->farClipPlane = slowMotionFarValue;
}

}  // namespace game
