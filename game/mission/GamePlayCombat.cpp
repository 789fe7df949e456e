// What combat asks of the mission controller: another gunship while more are needed,
// the player's view around the bullet camera, and the level end's view behind the
// player.

#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Log.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Camera.h"

namespace game {

// Picks one template at random and clones it in place. The upper bound is exclusive, so three
// templates give index 0, 1 or 2. An empty pick spawns nothing and is not drawn again.
void GamePlay::SpawnHelicopter() {
  if (helicopters.empty()) return;
  const engine::Ref<engine::SceneObject>& chosen =
      helicopters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(helicopters.size())))];
  if (!chosen) return;
  engine::SceneObject& copy =
      gameObject().engine().Clone(*chosen, chosen->transform().position(), chosen->transform().rotation());
  // A template waits inactive; its copy flies.
  copy.SetActive(true);
}

void GamePlay::PreloadHelicopterModels() const {
  for (const engine::Ref<engine::SceneObject>& t : helicopters) {
    if (!t) continue;
    // The search includes inactive objects because the templates wait inactive. The result of Get
    // is dropped: the call is made for the loading alone.
    for (const engine::ModelRenderer* r : t->GetComponentsInChildren<engine::ModelRenderer>(true)) {
      if (!r->model.empty()) engine::ModelLibrary::Get(r->model);
    }
  }
}

// Clears the buttons as well as disabling the input, since a fire or zoom held at that moment
// would otherwise keep its last value.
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

// Saves the view distance before cutting it to 5. Each call needs a restore before the next, or 5
// itself would be saved as the normal distance.
void GamePlay::EnableSlowMotionBullet() {
  for (const engine::Ref<engine::SceneObject>& object : disableObjects) {
    if (object) object->SetActive(false);
  }
  if (engine::Camera* camera = PlayerCamera()) {
    slowMotionFarValue = camera->farClipPlane;
    camera->farClipPlane = 5;
  }
  GameConstantsLocal::ApplyDamage = false;
}

void GamePlay::DisableSlowMotionBullet() {
  // Once the level has ended, the interface stays hidden and damage stays off.
  if (isEnd) return;
  SetPlayerFarPlane(slowMotionFarValue);
  for (const engine::Ref<engine::SceneObject>& object : disableObjects) {
    if (object) object->SetActive(true);
  }
  GameConstantsLocal::ApplyDamage = true;
}

std::string GamePlay::ActiveWeaponName() const {
  const kit::WeaponInventory* inventory = playerWeapons.Get();
  const kit::Weapon* weapon = inventory ? inventory->currentWeapon.Get() : nullptr;
  return weapon ? weapon->gameObject().name : std::string();
}

// The knife gets neither banner nor seconds. For other weapons the time is added even when no
// banner can be shown: 40 becomes 45.
void GamePlay::HeadshotAnim() {
  if (ActiveWeaponName() == "Knife") return;
  engine::Log::Info("headshot");
  if (headshotObject && UiCanvas) {
    engine::SceneObject& banner = gameObject().engine().Clone(*headshotObject, UiCanvas.Get());
    gameObject().engine().Destroy(banner, 1.5);
  }
  timeCount += 5;
}

void GamePlay::AddHeadShotReward() { timeCount += 5; }

// Adds the five seconds exactly once on either path, and doesn't look at the weapon itself.
void GamePlay::HeadshotBanner() {
  if (!headshotObject || !UiCanvas) {
    AddHeadShotReward();
    return;
  }
  engine::SceneObject& banner = gameObject().engine().Clone(*headshotObject, UiCanvas.Get());
  AddHeadShotReward();
  gameObject().engine().Destroy(banner, 1.2);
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
  // The test keeps an ordinary view untouched: slowMotionFarValue starts at 0, and writing that
  // without a bullet flight would ruin the view. Comparing exactly works because 5 is stored
  // without rounding.
  if (camera && camera->farClipPlane == 5) camera->farClipPlane = slowMotionFarValue;
}

}  // namespace game
