#include "game/mission/GamePlay.h"

#include "game/core/GameConstantsLocal.h"
#include "game/core/GunCatalogue.h"
#include "game/core/PrefKeys.h"
#include "game/mission/LevelTable.h"
#include "game/mission/MissionKitHooks.h"
#include "game/mission/SceneSwitches.h"
#include "game/mission/TextTyper.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/Ladder.h"
#include "kit/world/WaterZone.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camerapath/CameraPathPlayer.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(GamePlay, engine::Behaviour)

void GamePlay::Reflect(engine::TypeBuilder<GamePlay>& t) {
  t.Field("fpsPlayer", &GamePlay::fpsPlayer)
      .Field("playerWeapons", &GamePlay::playerWeapons)
      .Field("buttonClickSoundGP", &GamePlay::buttonClickSoundGP)
      .Field("newStoryVoiceSound", &GamePlay::newStoryVoiceSound)
      .Field("newStoryVoiceSound16to20", &GamePlay::newStoryVoiceSound16to20)
      .Field("newStoryVoiceSoundEnd", &GamePlay::newStoryVoiceSoundEnd)
      .Field("newStoryVoiceSoundEnd16to20", &GamePlay::newStoryVoiceSoundEnd16to20)
      .Field("objectiveSound", &GamePlay::objectiveSound)
      .Field("trainHornSound", &GamePlay::trainHornSound)
      .Field("forestSound", &GamePlay::forestSound)
      .Field("baseUndetAttackSound", &GamePlay::baseUndetAttackSound)
      .Field("missionCompleteSound", &GamePlay::missionCompleteSound)
      .Field("MissionFailedSound", &GamePlay::MissionFailedSound)
      .Field("scrollSound", &GamePlay::scrollSound)
      .Field("forestDay", &GamePlay::forestDay)
      .Field("forestNight", &GamePlay::forestNight)
      .Field("nightModeCutScene", &GamePlay::nightModeCutScene)
      .Field("UiCanvas", &GamePlay::UiCanvas)
      .Field("headshotObject", &GamePlay::headshotObject)
      .Field("pausePanel", &GamePlay::pausePanel)
      .Field("changeGunButton", &GamePlay::changeGunButton)
      .Field("objectivePanel", &GamePlay::objectivePanel)
      .Field("levelClearedPanel", &GamePlay::levelClearedPanel)
      .Field("levelFailedPanel", &GamePlay::levelFailedPanel)
      .Field("selectGunPanel", &GamePlay::selectGunPanel)
      .Field("revivePanel", &GamePlay::revivePanel)
      .Field("reviveTimeAnim", &GamePlay::reviveTimeAnim)
      .Field("reviveLifeAnim", &GamePlay::reviveLifeAnim)
      .Field("objectiveNotFollowed", &GamePlay::objectiveNotFollowed)
      .Field("ratePanel", &GamePlay::ratePanel)
      .Field("nextButton", &GamePlay::nextButton)
      .Field("reviveBTN", &GamePlay::reviveBTN)
      .Field("disableObjectLevel12", &GamePlay::disableObjectLevel12)
      .Field("enableObjectLevel19", &GamePlay::enableObjectLevel19)
      .Field("enableObjectLevel20", &GamePlay::enableObjectLevel20)
      .Field("rainObject", &GamePlay::rainObject)
      .Field("playerHealthBar", &GamePlay::playerHealthBar)
      .Field("playerMaxHitPoints", &GamePlay::playerMaxHitPoints)
      .Field("levelTime", &GamePlay::levelTime)
      .Field("timeCount", &GamePlay::timeCount)
      .Field("mins", &GamePlay::mins)
      .Field("seconds", &GamePlay::seconds)
      .Field("slowMotionFarValue", &GamePlay::slowMotionFarValue)
      .Field("TimeText", &GamePlay::TimeText)
      .Field("missionNo", &GamePlay::missionNo)
      .Field("missionStatementPaused", &GamePlay::missionStatementPaused)
      .Field("cashEarnStatement", &GamePlay::cashEarnStatement)
      .Field("reviveStatement", &GamePlay::reviveStatement)
      .Field("killsText", &GamePlay::killsText)
      .Field("modeUnlockStatement", &GamePlay::modeUnlockStatement)
      .Field("heliDestroyText", &GamePlay::heliDestroyText)
      .Field("revive", &GamePlay::revive)
      .Field("isEnd", &GamePlay::isEnd)
      .Field("knifeEnable", &GamePlay::knifeEnable)
      .Field("level19Check", &GamePlay::level19Check)
      .Field("activeHelicopterOnce", &GamePlay::activeHelicopterOnce)
      .Field("levelReward", &GamePlay::levelReward)
      .Field("levelRewardDiamond", &GamePlay::levelRewardDiamond)
      .Field("minimumKillsRequired", &GamePlay::minimumKillsRequired)
      .Field("selectedWeaponIndex", &GamePlay::selectedWeaponIndex)
      .Field("gunsName", &GamePlay::gunsName)
      .Field("newEnemiesImages", &GamePlay::newEnemiesImages)
      .Field("missionStatementTyper", &GamePlay::missionStatementTyper)
      .Field("missionStatementString", &GamePlay::missionStatementString)
      .Field("missionStatementStringNightMode", &GamePlay::missionStatementStringNightMode)
      .Field("missionStatementStringChiefRescueMode", &GamePlay::missionStatementStringChiefRescueMode)
      .Field("missionStatementStringAirstrikeMode", &GamePlay::missionStatementStringAirstrikeMode)
      .Field("revivePrice", &GamePlay::revivePrice)
      .Field("knifeBTN", &GamePlay::knifeBTN)
      .Field("knifeSprite", &GamePlay::knifeSprite)
      .Field("gunSprite", &GamePlay::gunSprite)
      .Field("player", &GamePlay::player)
      .Field("levelManager", &GamePlay::levelManager)
      .Field("LevelManagerStory", &GamePlay::LevelManagerStory)
      .Field("positionManager", &GamePlay::positionManager)
      .Field("levelManagerChiefRescueMode", &GamePlay::levelManagerChiefRescueMode)
      .Field("positionManagerChiefRescueMode", &GamePlay::positionManagerChiefRescueMode)
      .Field("positionManagerStoryMode", &GamePlay::positionManagerStoryMode)
      .Field("indicatorRotate", &GamePlay::indicatorRotate)
      .Field("indicatorImage", &GamePlay::indicatorImage)
      .Field("indicatorHelperRoot", &GamePlay::indicatorHelperRoot)
      .Field("indicatorHelper", &GamePlay::indicatorHelper)
      .Field("indicatorVisibleTime", &GamePlay::indicatorVisibleTime)
      .Field("indicatorAlpha", &GamePlay::indicatorAlpha)
      .Field("enemy", &GamePlay::enemy)
      .Field("modeUnlock", &GamePlay::modeUnlock)
      .Field("modeUnlockNightModeBTN", &GamePlay::modeUnlockNightModeBTN)
      .Field("modeUnlockCommandoRescueModeBTN", &GamePlay::modeUnlockCommandoRescueModeBTN)
      .Field("modeUnlockCommandoNightModeBTN", &GamePlay::modeUnlockCommandoNightModeBTN)
      .Field("modeUnlockAirstrikeModeBTN", &GamePlay::modeUnlockAirstrikeModeBTN)
      .Field("cameraPath", &GamePlay::cameraPath)
      .Field("cutSceneObject", &GamePlay::cutSceneObject)
      .Field("runningSoldiers", &GamePlay::runningSoldiers)
      .Field("shootingSoldiers", &GamePlay::shootingSoldiers)
      .Field("storyText", &GamePlay::storyText)
      .Field("cutSceneObjectEnd", &GamePlay::cutSceneObjectEnd)
      .Field("fadePanel", &GamePlay::fadePanel)
      .Field("movingCamera", &GamePlay::movingCamera)
      .Field("staticCamera", &GamePlay::staticCamera)
      .Field("shootingSoldiersEnd", &GamePlay::shootingSoldiersEnd)
      .Field("storyTextEnd", &GamePlay::storyTextEnd)
      .Field("disableObjects", &GamePlay::disableObjects)
      .Field("newStoryCutSceneObjectStart", &GamePlay::newStoryCutSceneObjectStart)
      .Field("newStoryCutSceneStoryText1", &GamePlay::newStoryCutSceneStoryText1)
      .Field("newStoryCutSceneStoryText2", &GamePlay::newStoryCutSceneStoryText2)
      .Field("newStoryCutSceneObjectEnd", &GamePlay::newStoryCutSceneObjectEnd)
      .Field("newStoryCutSceneEndStoryText1", &GamePlay::newStoryCutSceneEndStoryText1)
      .Field("newStoryCutSceneEndStoryText2", &GamePlay::newStoryCutSceneEndStoryText2)
      .Field("newStoryCutSceneObjectStart16to20", &GamePlay::newStoryCutSceneObjectStart16to20)
      .Field("newStoryCutSceneStoryText16to20", &GamePlay::newStoryCutSceneStoryText16to20)
      .Field("newStoryCutSceneObjectEnd16to20", &GamePlay::newStoryCutSceneObjectEnd16to20)
      .Field("newStoryCutSceneEndStoryText16to20", &GamePlay::newStoryCutSceneEndStoryText16to20)
      .Field("levelManagerNightMode", &GamePlay::levelManagerNightMode)
      .Field("positionManagerNightMode", &GamePlay::positionManagerNightMode)
      .Field("levelManagerAirstrikeMode", &GamePlay::levelManagerAirstrikeMode)
      .Field("positionManagerAirstrikeMode", &GamePlay::positionManagerAirstrikeMode)
      .Field("helicopters", &GamePlay::helicopters)
      .Field("countBox", &GamePlay::countBox)
      .Field("Snow", &GamePlay::Snow)
      .Field("daySkybox", &GamePlay::daySkybox)
      .Field("nightSkybox", &GamePlay::nightSkybox)
      .Field("loadingPanel", &GamePlay::loadingPanel)
      .Field("loadingBar", &GamePlay::loadingBar)
      .Field("Environment", &GamePlay::Environment)
      .Field("rigCamera", &GamePlay::rigCamera);
  t.Op("SetSkyWRTMode", &GamePlay::SetSkyWRTMode)
      .Op("GunsLockHandler", &GamePlay::GunsLockHandler)
      .Op("FindVictomsAndEnemies", &GamePlay::FindVictomsAndEnemies)
      .Op("LevelCompleteCheck", &GamePlay::LevelCompleteCheck)
      .Op("Checkifwin", &GamePlay::Checkifwin)
      .Op("LevelCmplete", &GamePlay::LevelCmplete)
      .Op("UnlockLevels", &GamePlay::UnlockLevels)
      .Op("LevelCleared", &GamePlay::LevelCleared)
      .Op("LevelFailed", &GamePlay::LevelFailed)
      .Op("ShowRevivePanel", &GamePlay::ShowRevivePanel)
      .Op("OnClickReviveButton", &GamePlay::OnClickReviveButton)
      .Op("GiveRewardedVideoReward", &GamePlay::GiveRewardedVideoReward)
      .Op("VideoNotAvailable", &GamePlay::VideoNotAvailable)
      .Op("ShowFailedPanel", &GamePlay::ShowFailedPanel)
      .Op("OnCompleteReviveAnim", &GamePlay::OnCompleteReviveAnim)
      .Op("ScrollSound", &GamePlay::ScrollSound)
      .Op("SetAnalytics", &GamePlay::SetAnalytics)
      .Op("SetEnemyDisplayIndicator", &GamePlay::SetEnemyDisplayIndicator)
      .Op("OnClickObjectivePanelOk", &GamePlay::OnClickObjectivePanelOk)
      .Op("OnClickPause", &GamePlay::OnClickPause)
      .Op("OnClickResume", &GamePlay::OnClickResume)
      .Op("OnClickRestart", &GamePlay::OnClickRestart)
      .Op("OnClickExit", &GamePlay::OnClickExit)
      .Op("OnClickUpgrade", &GamePlay::OnClickUpgrade)
      .Op("OnClickNextLevel", &GamePlay::OnClickNextLevel)
      .Op("OnClickModeButton", &GamePlay::OnClickModeButton)
      .Op("OnClickGunButton", static_cast<void (GamePlay::*)()>(&GamePlay::OnClickGunButton))
      // The gun buttons' form: a wired call with a gun index takes this one.
      .Op("OnClickGunButton", static_cast<void (GamePlay::*)(int)>(&GamePlay::OnClickGunButton))
      .Op("OnClickGunSelectionBack", &GamePlay::OnClickGunSelectionBack)
      .Op("OnClickKnifeButton", &GamePlay::OnClickKnifeButton)
      .Op("OnClickRate", &GamePlay::OnClickRate)
      .Op("OnClickRateCross", &GamePlay::OnClickRateCross)
      .Op("CallRatePanel", &GamePlay::CallRatePanel)
      .Op("TrainHorn", &GamePlay::TrainHorn)
      .Op("ChangePosition", &GamePlay::ChangePosition)
      .Op("playerpauseoff", &GamePlay::playerpauseoff)
      .Op("PlayButtonClick", &GamePlay::PlayButtonClick)
      .Op("LoadLevelLoadingProgress", &GamePlay::LoadLevelLoadingProgress)
      .Op("CutsceneHandler", &GamePlay::CutsceneHandler)
      .Op("NewStoryCutSceneStart", &GamePlay::NewStoryCutSceneStart)
      .Op("NewStoryCutSceneStart16to20", &GamePlay::NewStoryCutSceneStart16to20)
      .Op("CutsceneHandlerEnd", &GamePlay::CutsceneHandlerEnd)
      .Op("NewStoryCutSceneEnd", &GamePlay::NewStoryCutSceneEnd)
      .Op("NewStoryCutSceneEnd16to20", &GamePlay::NewStoryCutSceneEnd16to20)
      .Op("OnClickSkip", &GamePlay::OnClickSkip)
      .Op("SpawnHelicopter", &GamePlay::SpawnHelicopter)
      .Op("fpsAnim", &GamePlay::fpsAnim);
}

namespace {

using Mode = GameConstantsLocal::Mode;
using engine::PlayerPrefs;

constexpr engine::Color kNightAmbient{0.5f, 0.5f, 0.5f, 1};

}  // namespace

GamePlay* GamePlay::Current() { return current_.Get(); }

void GamePlay::OnCreate() {
  current_ = this;
  // The guns are named once, in the game's catalogue; a scene may still list its own.
  if (gunsName.empty()) gunsName = GunCatalogue::Names();
  MissionKitHooks::Install(*this);

  const Mode mode = GameConstantsLocal::SelectedMode;
  SetSkyWRTMode();
  if (mode != Mode::StoryMode) scene::SetActive(rigCamera, false);
  if (mode == Mode::StoryMode) {
    SwitchOffWaterAndLadders();
    scene::SetActive(scene::EntryAt(Environment, 0), false);
    scene::SetActive(scene::EntryAt(Environment, 1), false);
  }
  if (OpensWithCutscene()) {
    SwitchOffWaterAndLadders();
    if (forestSound) forestSound->Stop();
    switch (GameConstantsLocal::LevelNo) {
      case 1:
        scene::Play(baseUndetAttackSound);
        scene::SetActive(cutSceneObject, true);
        break;
      case 11:
        scene::Play(newStoryVoiceSound);
        scene::SetActive(newStoryCutSceneObjectStart, true);
        break;
      case 16:
        scene::Play(newStoryVoiceSound16to20);
        scene::SetActive(newStoryCutSceneObjectStart16to20, true);
        break;
    }
    HideInterface();
    return;
  }
  ApplySilencers();
  PlaceLevel();
}

void GamePlay::OnDestroy() {
  if (current_.Get() != this) return;
  MissionKitHooks::Remove();
  current_ = nullptr;
}

bool GamePlay::OpensWithCutscene() const {
  const int level = GameConstantsLocal::LevelNo;
  return PlayerPrefs::GetInt(prefkeys::kCutshotScene) == 0 && (level == 1 || level == 11 || level == 16);
}

void GamePlay::SetSkyWRTMode() {
  switch (GameConstantsLocal::SelectedMode) {
    case Mode::Day:
    case Mode::ChiefRescue:
    case Mode::Airstrike:
      engine::RenderSettings::ambientLight = engine::Color::White();
      engine::RenderSettings::skybox = daySkybox;
      if (forestSound) forestSound->clip = forestDay;
      break;
    case Mode::Night:
    case Mode::CommandoNight:
      engine::RenderSettings::ambientLight = kNightAmbient;
      engine::RenderSettings::skybox = nightSkybox;
      if (forestSound) forestSound->clip = forestNight;
      break;
    case Mode::StoryMode:
      engine::RenderSettings::ambientLight = engine::Color::White();
      engine::RenderSettings::skybox = Snow;
      if (forestSound) forestSound->clip = forestDay;
      break;
  }
  scene::Play(forestSound);
}

void GamePlay::SwitchOffWaterAndLadders() {
  int zones = 0;
  for (kit::WaterZone* zone : gameObject().engine().FindObjectsOfType<kit::WaterZone>(true)) {
    if (zones == 2) break;
    if (!scene::ActiveInScene(zone->gameObject())) continue;
    zone->SetEnabled(false);
    ++zones;
  }
  for (kit::Ladder* ladder : gameObject().engine().FindObjectsOfType<kit::Ladder>(true)) {
    if (scene::ActiveInScene(ladder->gameObject())) ladder->SetEnabled(false);
  }
}

void GamePlay::HideInterface() { scene::SetActiveAll(disableObjects, false); }

void GamePlay::ApplySilencers() {
  if (!playerWeapons) return;
  for (size_t i = 0; i < gunsName.size(); ++i) {
    kit::Weapon* weapon = playerWeapons->WeaponAt(static_cast<int>(i) + 2);
    if (!weapon) continue;
    weapon->silentShot = PlayerPrefs::GetInt(prefkeys::GunKey(gunsName[i], prefkeys::GunPref::SilencerEnable)) == 1;
  }
}

void GamePlay::PlaceLevel() {
  const int index = GameConstantsLocal::LevelNo - 1;
  engine::SceneObject* spawn = nullptr;
  engine::SceneObject* level = nullptr;
  switch (GameConstantsLocal::SelectedMode) {
    case Mode::Day:
      spawn = scene::ChildAt(positionManager, index);
      level = scene::ChildAt(levelManager, index);
      break;
    case Mode::Night:
      spawn = scene::EntryAt(positionManagerNightMode, index);
      level = scene::EntryAt(levelManagerNightMode, index);
      break;
    case Mode::ChiefRescue:
    case Mode::CommandoNight:
      spawn = scene::ChildAt(positionManagerChiefRescueMode, index);
      level = scene::ChildAt(levelManagerChiefRescueMode, index);
      break;
    case Mode::Airstrike:
      spawn = scene::ChildAt(positionManagerAirstrikeMode, index);
      level = scene::ChildAt(levelManagerAirstrikeMode, index);
      break;
    case Mode::StoryMode:
      spawn = scene::ChildAt(positionManagerStoryMode, index);
      level = scene::ChildAt(LevelManagerStory, index);
      break;
    default:
      return;
  }
  if (player) {
    if (spawn) {
      player->transform().SetPosition(spawn->transform().position());
      player->transform().SetRotation(spawn->transform().rotation());
    }
    player->SetActive(true);
  }
  if (level) level->SetActive(true);
}

void GamePlay::OnStart() {
  const Mode mode = GameConstantsLocal::SelectedMode;
  if (OpensWithCutscene() && mode != Mode::StoryMode) {
    engine::Time::SetTimeScale(1);
    isEnd = true;
    switch (GameConstantsLocal::LevelNo) {
      case 1: CutsceneHandler(); break;
      case 11: NewStoryCutSceneStart(); break;
      case 16: NewStoryCutSceneStart16to20(); break;
    }
    SetAnalytics();
    return;
  }
  GameConstantsLocal::ResetLevelCounters();
  levelReward = 0;
  levelRewardDiamond = 0;
  minimumKillsRequired = 0;
  isEnd = true;
  activeHelicopterOnce = true;
  SetLevelDetails();
  playerMaxHitPoints = fpsPlayer ? fpsPlayer->hitPoints : 0;
  SetTimerAlarm(false);
  GunsLockHandler();
  FindVictomsAndEnemies();
  selectedWeaponIndex = PlayerPrefs::GetInt(prefkeys::kSelectedVehicle);
  if (mode == Mode::Night || mode == Mode::CommandoNight) scene::SetActive(rainObject, true);
  SetAnalytics();
}

engine::SceneObject* GamePlay::GunButtons() const {
  return selectGunPanel && selectGunPanel->childCount() > 0 ? selectGunPanel->GetChild(0) : nullptr;
}

void GamePlay::GunsLockHandler() {
  engine::SceneObject* buttons = GunButtons();
  if (!buttons || buttons->childCount() < 2) return;
  const size_t count = buttons->childCount() - 2;
  for (size_t i = 0; i < count && i < gunsName.size(); ++i) {
    engine::SceneObject* button = buttons->GetChild(i);
    const bool owned = PlayerPrefs::GetInt(prefkeys::GunKey(gunsName[i], prefkeys::GunPref::Owned)) == 1;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = owned;
    if (button->childCount() > 1) button->GetChild(1)->SetActive(!owned);
  }
}

void GamePlay::FindVictomsAndEnemies() {
  for (kit::DamageReceiver* receiver : gameObject().engine().FindObjectsOfType<kit::DamageReceiver>()) {
    if (receiver->victom) {
      ++GameConstantsLocal::victomToBeKilled;
    } else {
      ++GameConstantsLocal::enemiesToBeKilled;
    }
  }
}

void GamePlay::SetLevelDetails() {
  const Mode mode = GameConstantsLocal::SelectedMode;
  LevelSetup setup = LevelTable::ForLevel(mode, GameConstantsLocal::LevelNo);
  levelReward = setup.levelReward;
  levelRewardDiamond = setup.levelRewardDiamond;
  minimumKillsRequired = setup.minimumKillsRequired;
  if (setup.level19Check) level19Check = true;
  LevelTable::WriteRunState(setup);
  if (setup.newEnemiesImage) scene::SetActive(scene::EntryAt(newEnemiesImages, *setup.newEnemiesImage), true);
  if (setup.deactivateDisableObjectLevel12) scene::SetActive(disableObjectLevel12, false);
  if (setup.activateEnableObjectLevel20) scene::SetActive(enableObjectLevel20, true);
  if (setup.activateCountBox) scene::SetActive(countBox, true);
  if (setup.missionStatementString) missionStatementString = *setup.missionStatementString;
  if (setup.missionStatementStringNightMode) missionStatementStringNightMode = *setup.missionStatementStringNightMode;
  if (setup.missionStatementStringChiefRescueMode)
    missionStatementStringChiefRescueMode = *setup.missionStatementStringChiefRescueMode;
  if (setup.missionStatementStringAirstrikeMode)
    missionStatementStringAirstrikeMode = *setup.missionStatementStringAirstrikeMode;

  levelTime = setup.levelTime;
  timeCount = setup.timeCount;
  mins = setup.mins;
  seconds = setup.seconds;
  scene::SetText(TimeText, setup.timerText);

  if (setup.objectiveSoundNightClip && objectiveSound) objectiveSound->clip = nightModeCutScene;
  scene::Play(objectiveSound);
  scene::SetActive(objectivePanel, true);
  scene::SetText(missionNo, setup.missionNoText);
  if (setup.typedObjective && missionStatementTyper) missionStatementTyper->SetTypeWriterText(*setup.typedObjective);
  if (setup.missionStatementPaused) scene::SetText(missionStatementPaused, *setup.missionStatementPaused);
  if (setup.confirmObjectiveAtOnce) OnClickObjectivePanelOk();
  if (setup.pauseGame) PausePlay();
}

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

bool GamePlay::PlayerDown() const { return fpsPlayer && fpsPlayer->hitPoints <= 50; }

void GamePlay::PausePlay() {
  if (fpsPlayer) fpsPlayer->paused = true;
  engine::Time::SetTimeScale(0);
}

void GamePlay::ResumePlay() {
  if (fpsPlayer) fpsPlayer->paused = false;
  engine::Time::SetTimeScale(1);
}

bool GamePlay::TimerAlarm() const {
  if (TimeText) {
    auto* animator = TimeText->GetComponent<engine::Animator>();
    if (animator && animator->HasParameter("Start")) return animator->GetBool("Start");
  }
  return timerAlarm_;
}

void GamePlay::SetTimerAlarm(bool on) {
  timerAlarm_ = on;
  if (!TimeText) return;
  if (auto* animator = TimeText->GetComponent<engine::Animator>(); animator && animator->HasParameter("Start"))
    animator->SetBool("Start", on);
  TimeText->color = on ? engine::Color{1, 0, 0, 1} : engine::Color::White();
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
