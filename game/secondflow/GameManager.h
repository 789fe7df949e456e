#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
class Transform;
class UiRect;
}  // namespace engine

namespace kit {
class PlayerController;
}

namespace game {

// The activity level's controller: its panels, the damage indicator, the health bar and
// the ways out (restart, next level, menu) through the flow's loader.
class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager)
 public:
  static inline engine::Ref<GameManager> instance;
  static constexpr int kHighestUnlock = 9;

  engine::Ref<kit::PlayerController> Player;
  engine::Ref<engine::SceneObject> winpanal;
  engine::Ref<engine::SceneObject> PausePana;
  engine::Ref<engine::SceneObject> GameOver;
  engine::Ref<engine::SceneObject> option;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::Slider> sliderBar;
  float indicatorAlpha = 0;
  float indicatorVisibleTime = 1.5f;
  engine::Ref<engine::SceneObject> indicatorHelperRoot;
  engine::Ref<engine::Image> indicatorImage;
  engine::Ref<engine::SceneObject> indicatorHelper;
  engine::Ref<engine::SceneObject> indicatorRotate;
  engine::Ref<engine::Image> playerHealthBar;
  float playerMaxHitPoints = 100;
  float delay = 0.05f;
  engine::Ref<engine::Text> TX;
  // The name this level scene is loaded under, stored under "ModePref" so that restart,
  // next level and menu remove exactly this scene.
  std::string levelScene = "StoryMode";

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void dialouge(std::string FullText);
  void PlayerDamageIndicatorUpdate();
  void SetEnemyDisplayIndicator(engine::Ref<engine::SceneObject> npcEnemy);
  void ActivityComplete();
  void ActivityFailed();
  void PausePanalSetting();
  void Resume();
  void _option();
  void gameback();
  void SetPlayerPositionAndRotation(engine::Ref<engine::SceneObject> DummyPosition);
  void Restart();
  void GetNextScene();
  void MainMenu();
  void GameStart();
  void FreeMode();
  void CareerMode();

 private:
  engine::Sequence Typewriter(std::string text);
  engine::Sequence SingleLoad(std::string scene);
  void HealthBarUpdate();
  void ReloadLevel();

  engine::Ref<engine::SceneObject> enemy;
};

}  // namespace game
