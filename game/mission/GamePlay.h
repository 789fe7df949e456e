#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/video/RewardedVideoReceiver.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/NamedAssetCodec.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Button;
class Camera;
class CameraPathPlayer;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace kit {
class PlayerController;
class WeaponInventory;
}  // namespace kit

namespace game {

class TextTyper;

// The mission scene's controller: places the player and the level for the selected mode
// and level, runs the countdown and the win and loss tests each frame, pays and unlocks
// on a win, offers the revive on a loss, answers the mission's buttons and plays the Day
// story scenes. While a controller lives, its MissionKitHooks are the kit's hook table
// on its engine (kill and helicopter counting, the weapons' start rule and upgrades, the
// player's death).
//
// One class, as the scenes name it, in a file per concern: GamePlayFields.cpp (what
// scenes and scripts name), GamePlay.cpp (start-up and level placement),
// GamePlayOutcome.cpp (the loop, win, loss, revive), GamePlayControls.cpp (buttons and
// panels), GamePlayStory.cpp (Day story scenes), GamePlayCombat.cpp (gunships and the
// bullet camera's view).
//
// The creation steps play sounds and switch scene objects, so the mission scene lists
// this controller's object after the objects it refers to: they are live by then.
class GamePlay : public engine::Behaviour, public RewardedVideoReceiver {
  ENGINE_COMPONENT(GamePlay)
  static inline engine::Ref<GamePlay> current_;

 public:
  engine::Ref<kit::PlayerController> fpsPlayer;
  engine::Ref<kit::WeaponInventory> playerWeapons;
  engine::Ref<engine::AudioSource> buttonClickSoundGP;
  engine::Ref<engine::AudioSource> newStoryVoiceSound;
  engine::Ref<engine::AudioSource> newStoryVoiceSound16to20;
  engine::Ref<engine::AudioSource> newStoryVoiceSoundEnd;
  engine::Ref<engine::AudioSource> newStoryVoiceSoundEnd16to20;
  engine::Ref<engine::AudioSource> objectiveSound;
  // The team's radio as the player sets off (captioned).
  engine::Ref<engine::AudioSource> radioChatterSound;
  engine::Ref<engine::AudioSource> trainHornSound;
  engine::Ref<engine::AudioSource> forestSound;
  engine::Ref<engine::AudioSource> baseUndetAttackSound;
  engine::Ref<engine::AudioSource> missionCompleteSound;
  engine::Ref<engine::AudioSource> MissionFailedSound;
  engine::Ref<engine::AudioSource> scrollSound;
  engine::AudioClipPtr forestDay;
  engine::AudioClipPtr forestNight;
  engine::AudioClipPtr nightModeCutScene;
  engine::Ref<engine::SceneObject> UiCanvas;
  engine::Ref<engine::SceneObject> headshotObject;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> changeGunButton;
  engine::Ref<engine::SceneObject> objectivePanel;
  engine::Ref<engine::SceneObject> levelClearedPanel;
  engine::Ref<engine::SceneObject> levelFailedPanel;
  engine::Ref<engine::SceneObject> selectGunPanel;
  engine::Ref<engine::SceneObject> revivePanel;
  engine::Ref<engine::SceneObject> reviveTimeAnim;
  engine::Ref<engine::SceneObject> reviveLifeAnim;
  engine::Ref<engine::SceneObject> objectiveNotFollowed;
  engine::Ref<engine::SceneObject> ratePanel;
  engine::Ref<engine::SceneObject> nextButton;
  engine::Ref<engine::SceneObject> reviveBTN;
  engine::Ref<engine::SceneObject> disableObjectLevel12;
  engine::Ref<engine::SceneObject> enableObjectLevel19;
  engine::Ref<engine::SceneObject> enableObjectLevel20;
  engine::Ref<engine::SceneObject> rainObject;
  engine::Ref<engine::Image> playerHealthBar;
  float playerMaxHitPoints = 0;
  float levelTime = 0;
  float timeCount = 0;
  float mins = 0;
  float seconds = 0;
  float slowMotionFarValue = 0;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> missionNo;
  engine::Ref<engine::Text> missionStatementPaused;
  engine::Ref<engine::Text> cashEarnStatement;
  engine::Ref<engine::Text> reviveStatement;
  engine::Ref<engine::Text> killsText;
  engine::Ref<engine::Text> modeUnlockStatement;
  engine::Ref<engine::Text> heliDestroyText;
  bool revive = false;
  bool isEnd = true;
  bool knifeEnable = false;
  bool level19Check = false;
  bool activeHelicopterOnce = true;
  int32_t levelReward = 0;
  int32_t levelRewardDiamond = 0;
  int32_t minimumKillsRequired = 0;
  int32_t selectedWeaponIndex = 0;
  std::vector<std::string> gunsName;
  std::vector<engine::Ref<engine::SceneObject>> newEnemiesImages;
  engine::Ref<TextTyper> missionStatementTyper;
  std::string missionStatementString;
  std::string missionStatementStringNightMode;
  std::string missionStatementStringChiefRescueMode;
  std::string missionStatementStringAirstrikeMode;
  int32_t revivePrice = 0;
  engine::Ref<engine::Button> knifeBTN;
  std::string knifeSprite;
  std::string gunSprite;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> levelManager;
  engine::Ref<engine::SceneObject> LevelManagerStory;
  engine::Ref<engine::SceneObject> positionManager;
  engine::Ref<engine::SceneObject> levelManagerChiefRescueMode;
  engine::Ref<engine::SceneObject> positionManagerChiefRescueMode;
  engine::Ref<engine::SceneObject> positionManagerStoryMode;
  engine::Ref<engine::SceneObject> indicatorRotate;
  engine::Ref<engine::Image> indicatorImage;
  engine::Ref<engine::SceneObject> indicatorHelperRoot;
  engine::Ref<engine::SceneObject> indicatorHelper;
  float indicatorVisibleTime = 1.5f;
  float indicatorAlpha = 0;
  engine::Ref<engine::SceneObject> enemy;
  engine::Ref<engine::SceneObject> modeUnlock;
  engine::Ref<engine::SceneObject> modeUnlockNightModeBTN;
  engine::Ref<engine::SceneObject> modeUnlockCommandoRescueModeBTN;
  engine::Ref<engine::SceneObject> modeUnlockCommandoNightModeBTN;
  engine::Ref<engine::SceneObject> modeUnlockAirstrikeModeBTN;
  engine::Ref<engine::CameraPathPlayer> cameraPath;
  engine::Ref<engine::SceneObject> cutSceneObject;
  engine::Ref<engine::SceneObject> runningSoldiers;
  engine::Ref<engine::SceneObject> shootingSoldiers;
  engine::Ref<TextTyper> storyText;
  engine::Ref<engine::SceneObject> cutSceneObjectEnd;
  engine::Ref<engine::SceneObject> fadePanel;
  engine::Ref<engine::SceneObject> movingCamera;
  engine::Ref<engine::SceneObject> staticCamera;
  engine::Ref<engine::SceneObject> shootingSoldiersEnd;
  engine::Ref<TextTyper> storyTextEnd;
  std::vector<engine::Ref<engine::SceneObject>> disableObjects;
  engine::Ref<engine::SceneObject> newStoryCutSceneObjectStart;
  engine::Ref<TextTyper> newStoryCutSceneStoryText1;
  engine::Ref<TextTyper> newStoryCutSceneStoryText2;
  engine::Ref<engine::SceneObject> newStoryCutSceneObjectEnd;
  engine::Ref<TextTyper> newStoryCutSceneEndStoryText1;
  engine::Ref<TextTyper> newStoryCutSceneEndStoryText2;
  engine::Ref<engine::SceneObject> newStoryCutSceneObjectStart16to20;
  engine::Ref<TextTyper> newStoryCutSceneStoryText16to20;
  engine::Ref<engine::SceneObject> newStoryCutSceneObjectEnd16to20;
  engine::Ref<TextTyper> newStoryCutSceneEndStoryText16to20;
  std::vector<engine::Ref<engine::SceneObject>> levelManagerNightMode;
  std::vector<engine::Ref<engine::SceneObject>> positionManagerNightMode;
  engine::Ref<engine::SceneObject> levelManagerAirstrikeMode;
  engine::Ref<engine::SceneObject> positionManagerAirstrikeMode;
  std::vector<engine::Ref<engine::SceneObject>> helicopters;
  engine::Ref<engine::SceneObject> countBox;
  std::shared_ptr<engine::Material> Snow;
  std::shared_ptr<engine::Material> daySkybox;
  std::shared_ptr<engine::Material> nightSkybox;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::Image> loadingBar;
  std::shared_ptr<engine::AsyncOperation> asyncOper;
  std::vector<engine::Ref<engine::SceneObject>> Environment;
  engine::Ref<engine::SceneObject> rigCamera;

  // The live mission controller, if any (for scripts).
  static GamePlay* Current();

  // Start-up and level placement (GamePlay.cpp).
  void OnStart() override;
  void SetSkyWRTMode();
  void GunsLockHandler();
  void FindVictomsAndEnemies();
  void SetLevelDetails();

  // The mission loop and its outcome (GamePlayOutcome.cpp).
  void OnUpdate() override;
  void LevelCompleteCheck();
  void Checkifwin();
  void LevelCmplete();
  void UnlockLevels();
  void LevelCleared();
  void LevelFailed();
  void ShowRevivePanel();
  void OnClickReviveButton();
  // The revive panel's video button: a revive for watching a video (the broker answers).
  void OnClickReviveVideoButton();
  Role videoRole() const override { return Role::Mission; }
  void RewardedVideoSkipped() override { ShowFailedPanel(); }
  void GiveRewardedVideoReward() override;
  void VideoNotAvailable() override;
  void ShowFailedPanel();
  void OnCompleteReviveAnim();
  void ScrollSound();
  void SetAnalytics();
  // The kit's hook: the player's fade-out after death is complete.
  void OnPlayerDeathFaded();

  // Panels and controls (GamePlayControls.cpp).
  void PlayerDamageIndicatorUpdate();
  void SetEnemyDisplayIndicator(engine::Ref<engine::SceneObject> npcEnemy);
  void OnClickObjectivePanelOk();
  void OnClickPause();
  void OnClickResume();
  void OnClickRestart();
  void OnClickExit();
  void OnClickUpgrade();
  void OnClickNextLevel();
  void OnClickModeButton(int mode);
  void OnClickGunButton();
  void OnClickGunButton(int GunIndex);
  void OnClickGunSelectionBack();
  void OnClickKnifeButton();
  void OnClickRate();
  void OnClickRateCross();
  void CallRatePanel();
  void TrainHorn();
  void ChangePosition(engine::Ref<engine::SceneObject> other);
  void playerpauseoff();
  void PlayButtonClick();
  void LoadLevelLoadingProgress(int sceneIndex);

  // Day story scenes: openings reload the scene, closings end on the cleared panel
  // (GamePlayStory.cpp).
  void CutsceneHandler();
  void NewStoryCutSceneStart();
  void NewStoryCutSceneStart16to20();
  void CutsceneHandlerEnd();
  void NewStoryCutSceneEnd();
  void NewStoryCutSceneEnd16to20();
  void OnClickSkip();

  // Combat (GamePlayCombat.cpp). Another gunship from the templates, where its template
  // stands; the end of the victory sequence: input off, the view behind the player.
  void SpawnHelicopter();
  // The gunship templates' models read now, with the level, not in the frame one takes off.
  void PreloadHelicopterModels() const;
  void fpsAnim();
  // The bullet camera: the interface and the far view off and the player out of harm's
  // way while a bullet flies, and back after; a head shot's banner and its five seconds.
  void EnableSlowMotionBullet();
  void DisableSlowMotionBullet();
  void HeadshotAnim();
  void AddHeadShotReward();
  // A head shot without the bullet camera: the banner for 1.2 s and the reward.
  void HeadshotBanner();
  // The name of the weapon in the player's hands ("Knife" gets no head-shot banner).
  std::string ActiveWeaponName() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // GamePlay.cpp. The level first plays its opening cutscene: the flag says so and it
  // has one.
  bool OpensWithCutscene() const;
  void SwitchOffWaterAndLadders();
  void PlaceLevel();
  void ApplySilencers();
  engine::SceneObject* GunButtons() const;
  void HideInterface();
  void ResumePlay();
  void PausePlay();

  // GamePlayOutcome.cpp.
  void Win();
  bool PlayerDown() const;
  void SetTimerAlarm(bool on);
  bool TimerAlarm() const;
  void ShowLevelClearedPanel();
  void ShowOnlyModeButton(const engine::Ref<engine::SceneObject>& shown);
  void PlayCutscene(int cutscene);
  engine::Sequence WaitForLevelClearedScreen();
  engine::Sequence WaitForLevelFailedScreen();

  // GamePlayControls.cpp.
  engine::Sequence LoadingProgress(int sceneIndex);
  // Number keys and Shift with the wheel choose among the guns the player owns.
  void ReadGunKeys();

  // GamePlayStory.cpp. The start of a closing: its voice and objects, the interface
  // gone, the level blank.
  void BeginClosing(const engine::Ref<engine::AudioSource>& voice, const engine::Ref<engine::SceneObject>& objects);
  void ReloadAfterOpening();
  engine::Sequence Level1Opening();
  engine::Sequence Level11Opening();
  engine::Sequence Level16Opening();
  engine::Sequence Level10Closing();
  engine::Sequence Level15Closing();
  engine::Sequence Level20Closing();

  // GamePlayCombat.cpp.
  void SetPlayerFarPlane(float farPlane);
  engine::Camera* PlayerCamera() const;
  void RestoreFarPlaneAfterBulletCamera();

  // A loss not yet revived (revive offered or failed panel), and a win being paid.
  bool lost_ = false;
  bool won_ = false;
  bool storyEndingPlayed_ = false;
  // The timer's "Start" flag where its label has no animator to hold it.
  bool timerAlarm_ = false;
};

}  // namespace game
