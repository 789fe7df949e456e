/*
 * Runs an activity level: it updates the damage indicator and health bar each frame, shows and
 * hides panels on request, and handles the ways out. OnStart stores levelScene as the mode
 * preference, and ReloadLevel and MainMenu read that name back to know which scene to unload.
 * Restart, GetNextScene and MainMenu go through the flow's loader, while GameStart, FreeMode and
 * CareerMode load the base scene through SingleLoad with a progress bar.
 */
#include "game/secondflow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/secondflow/ActivityManager.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "game/secondflow/SaveManager.h"
#include "kit/player/PlayerController.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(GameManager, engine::Behaviour)

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  t.Field("Player", &GameManager::Player)
      .Field("winpanal", &GameManager::winpanal)
      .Field("PausePana", &GameManager::PausePana)
      .Field("GameOver", &GameManager::GameOver)
      .Field("option", &GameManager::option)
      .Field("loading", &GameManager::loading)
      .Field("sliderBar", &GameManager::sliderBar)
      .Field("indicatorAlpha", &GameManager::indicatorAlpha)
      .Field("indicatorVisibleTime", &GameManager::indicatorVisibleTime)
      .Field("indicatorHelperRoot", &GameManager::indicatorHelperRoot)
      .Field("indicatorImage", &GameManager::indicatorImage)
      .Field("indicatorHelper", &GameManager::indicatorHelper)
      .Field("indicatorRotate", &GameManager::indicatorRotate)
      .Field("playerHealthBar", &GameManager::playerHealthBar)
      .Field("playerMaxHitPoints", &GameManager::playerMaxHitPoints)
      .Field("delay", &GameManager::delay)
      .Field("TX", &GameManager::TX)
      .Field("levelScene", &GameManager::levelScene);
  t.Op("dialouge", &GameManager::dialouge)
      .Op("PlayerDamageIndicatorUpdate", &GameManager::PlayerDamageIndicatorUpdate)
      .Op("SetEnemyDisplayIndicator", &GameManager::SetEnemyDisplayIndicator)
      .Op("ActivityComplete", &GameManager::ActivityComplete)
      .Op("ActivityFailed", &GameManager::ActivityFailed)
      .Op("PausePanalSetting", &GameManager::PausePanalSetting)
      .Op("Resume", &GameManager::Resume)
      .Op("_option", &GameManager::_option)
      .Op("gameback", &GameManager::gameback)
      .Op("SetPlayerPositionAndRotation", &GameManager::SetPlayerPositionAndRotation)
      .Op("Restart", &GameManager::Restart)
      .Op("GetNextScene", &GameManager::GetNextScene)
      .Op("MainMenu", &GameManager::MainMenu)
      .Op("GameStart", &GameManager::GameStart)
      .Op("FreeMode", &GameManager::FreeMode)
      .Op("CareerMode", &GameManager::CareerMode);
}

void GameManager::OnCreate() {
  // The hit points at creation become the full mark of the health bar, overriding the reflected
  // value, which stays in use only when there is no player.
  if (Player) playerMaxHitPoints = Player->hitPoints;
}

void GameManager::OnStart() {
  GameConstantsLocal::ApplyDamage = true;
  PlayerPrefsManager::SetModePref(levelScene);
  // Published only at start, so code that runs earlier cannot rely on `instance` being this
  // object.
  instance = this;
  if (ActivityManager* activities = ActivityManager::Instance()) activities->Init();
  if (SaveManager* save = SaveManager::Instance()) save->Init();
}

void GameManager::OnUpdate() {
  PlayerDamageIndicatorUpdate();
  HealthBarUpdate();
}

void GameManager::dialouge(std::string FullText) { StartSequence(Typewriter(std::move(FullText))); }

engine::Sequence GameManager::Typewriter(std::string text) {
  // The bound is inclusive so that the last pass shows the whole text: "Hi" appears as "", "H" and
  // "Hi", one delay apart.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (TX) TX->text = text.substr(0, i);
    co_await engine::WaitForSeconds{delay};
  }
}

void GameManager::PlayerDamageIndicatorUpdate() {
  // The root takes the player's pose before the LookAt further down, so a helper placed below it
  // is aimed from this frame's position and its local angle is relative to the player's facing.
  if (Player && indicatorHelperRoot) {
    const engine::Transform& body = Player->gameObject().transform();
    indicatorHelperRoot->transform().SetPosition(body.position());
    indicatorHelperRoot->transform().SetRotation(body.rotation());
  }
  if (indicatorAlpha > 0) {
    indicatorAlpha -= engine::Time::deltaTime();
    // The alpha doubles as a countdown in seconds. Started at 1.5, it is drawn as 1 for the first
    // half second and fades over the last one; the clamp also turns the final step below zero into
    // 0.
    if (indicatorImage) indicatorImage->color = engine::Color{1, 1, 1, std::clamp(indicatorAlpha, 0.0f, 1.0f)};
  }
  if (enemy && indicatorHelper && indicatorRotate) {
    indicatorHelper->transform().LookAt(enemy->transform().position());
    const float yaw = indicatorHelper->transform().localEulerAngles().y;
    // The helper's local y angle is negated and moved to the z axis, so a yaw of 90 becomes a z
    // rotation of -90.
    indicatorRotate->transform().SetLocalEulerAngles({0, 0, -yaw});
  }
}

void GameManager::HealthBarUpdate() {
  if (!Player || !playerHealthBar || playerMaxHitPoints <= 50) return;
  // 50 hit points count as an empty bar. With a maximum of 100, 75 gives 25 / 50 = 0.5. A maximum
  // of 50 or less was turned away above, as it would make the divisor zero or negative.
  const float target = (Player->hitPoints - 50) / (playerMaxHitPoints - 50);
  const float fill = playerHealthBar->fillAmount();
  // Closes half of the remaining gap at each update: from 1.0 towards 0.5 the fill goes to 0.75,
  // then 0.625, and so on.
  playerHealthBar->SetFillAmount(fill + (target - fill) * 0.5f);
}

// Each call restarts the full countdown, even in the middle of a fade. The enemy is kept after the
// fade, so its direction is tracked until another one is passed in.
void GameManager::SetEnemyDisplayIndicator(engine::Ref<engine::SceneObject> npcEnemy) {
  enemy = npcEnemy;
  indicatorAlpha = indicatorVisibleTime;
}

void GameManager::ActivityComplete() {
  if (winpanal) winpanal->SetActive(true);
  const int activity = PlayerPrefsManager::ActivityPref();
  const int unlocked = PlayerPrefsManager::UnlockedActivityPref();
  // Only completing the newest unlocked activity opens another, so replaying an older one changes
  // nothing. With 4 unlocked, completing 4 stores 5, and a second call for the same activity then
  // fails the comparison. At kHighestUnlock nothing more is added.
  if (activity == unlocked && activity < kHighestUnlock) PlayerPrefsManager::SetUnlockedActivityPref(unlocked + 1);
}

void GameManager::ActivityFailed() {
  if (GameOver) GameOver->SetActive(true);
}

void GameManager::PausePanalSetting() {
  if (PausePana) PausePana->SetActive(true);
}

void GameManager::Resume() {
  if (PausePana) PausePana->SetActive(false);
  // Normal speed returns even when no pause panel is set.
  engine::Time::SetTimeScale(1);
}

void GameManager::_option() {
  if (option) option->SetActive(true);
}

void GameManager::gameback() {
  if (option) option->SetActive(false);
}

void GameManager::SetPlayerPositionAndRotation(engine::Ref<engine::SceneObject> DummyPosition) {
  if (!Player || !DummyPosition) return;
  engine::Transform& body = Player->gameObject().transform();
  body.SetPosition(DummyPosition->transform().position());
  body.SetRotation(DummyPosition->transform().rotation());
}

void GameManager::ReloadLevel() {
  const std::string scene = PlayerPrefsManager::ModePref();
  // Unloading comes first because both calls carry the same scene name; the other way round, the
  // unload could be taken to mean the fresh copy.
  flow::Unload(scene);
  flow::Load(scene);
}

void GameManager::Restart() {
  // The time scale is global and not part of the level, so it is put back before the reload.
  engine::Time::SetTimeScale(1);
  ReloadLevel();
}

void GameManager::GetNextScene() {
  // The scene name stays the same and only the stored activity moves on, for example from 3 to 4,
  // so it has to be written before the reload starts.
  PlayerPrefsManager::SetActivityPref(PlayerPrefsManager::ActivityPref() + 1);
  ReloadLevel();
}

void GameManager::MainMenu() {
  flow::Unload(PlayerPrefsManager::ModePref());
  flow::Load(flowscenes::kMainMenu);
}

// The three single loads replace the base scene too; the flow starts again from it, so
// the screens they lead to find their loader.
void GameManager::GameStart() {
  engine::Time::SetTimeScale(1);
  StartSequence(SingleLoad(std::string(flowscenes::kBase)));
}

void GameManager::FreeMode() { StartSequence(SingleLoad(std::string(flowscenes::kBase))); }

void GameManager::CareerMode() { StartSequence(SingleLoad(std::string(flowscenes::kBase))); }

engine::Sequence GameManager::SingleLoad(std::string scene) {
  if (loading) loading->SetActive(true);
  // The shared pointer lives in the coroutine's frame, which keeps the operation alive between the
  // polls below.
  const std::shared_ptr<engine::AsyncOperation> op = engine::Engine::Current().scenes().LoadSceneAsync(scene);
  if (!op) co_return;
  while (!op->isDone()) {
    // A progress of 0.99 already fills the slider and 0.495 shows as half; the clamp takes care of
    // anything above.
    if (sliderBar) sliderBar->SetValue(std::clamp(op->progress() / 0.99f, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
