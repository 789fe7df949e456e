// Start-up: at creation the sky, the cutscene choice, the silencers and the level's
// place; before the first frame the run state, the level's details and the gun buttons.
// Also the small moves every part of the controller shares.

#include "game/mission/GamePlay.h"

#include "game/core/GameConstantsLocal.h"
#include "game/core/GunCatalogue.h"
#include "game/core/PrefKeys.h"
#include "game/mission/LevelTable.h"
#include "game/mission/MissionKitHooks.h"
#include "game/mission/ModeLook.h"
#include "game/mission/OptionalWiring.h"
#include "game/mission/TextTyper.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/Ladder.h"
#include "kit/world/WaterZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;
using engine::PlayerPrefs;

// Half-strength grey, which Night and CommandoNight share; the other modes use full white.
constexpr engine::Color kNightAmbient{0.5f, 0.5f, 0.5f, 1};

}  // namespace

GamePlay* GamePlay::Current() { return current_.Get(); }

// Runs before OnStart and leaves by one of two ways: into an opening cutscene, or on to the
// silencers and the level's placement. The sky comes first because it also starts the forest
// sound, which the cutscene branch then stops.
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
  // The cases below must cover the same levels as OpensWithCutscene. A level added there but not
  // here would hide the interface and show no scene.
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
    // Leaving here skips ApplySilencers and PlaceLevel, so this method neither moves nor activates
    // the player and switches on no level while the cutscene has the screen.
    return;
  }
  ApplySilencers();
  PlaceLevel();
}

// If a newer controller has already taken current_, this one leaves both the pointer and the hooks
// alone, so a late teardown can't disconnect its successor.
void GamePlay::OnDestroy() {
  if (current_.Get() != this) return;
  MissionKitHooks::Remove(*this);
  current_ = nullptr;
}

bool GamePlay::OpensWithCutscene() const {
  const int level = GameConstantsLocal::LevelNo;
  return PlayerPrefs::GetInt(prefkeys::kCutshotScene) == 0 && (level == 1 || level == 11 || level == 16);
}

// Sets light, skybox and forest clip together for the mode. A mode outside the enumeration matches
// no case and keeps the previous three, but the look is still applied and the sound still started.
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
  ModeLook::Apply(GameConstantsLocal::SelectedMode, gameObject().engine());
  // Played after the switch so that the clip just chosen for the mode is the one heard.
  scene::Play(forestSound);
}

// Disables the components, not their objects. At most two water zones are switched off, and those
// on inactive objects are passed over without counting: for active, inactive, active, active, the
// first and third go off and the fourth stays on. Ladders have no such limit.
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
    // Gun names start at inventory slot 2: gunsName[0] is weapon 2 and gunsName[3] is weapon 5.
    // Slots 0 and 1 are not touched here, and a slot without a weapon is skipped.
    kit::Weapon* weapon = playerWeapons->WeaponAt(static_cast<int>(i) + 2);
    if (!weapon) continue;
    weapon->silentShot = PlayerPrefs::GetInt(prefkeys::GunKey(gunsName[i], prefkeys::GunPref::SilencerEnable)) == 1;
  }
}

// Looks up the spawn point and the level object by the same index, so the two collections of a
// mode must be in the same order. Levels count from 1 and entries from 0: level 7 uses entry 6.
// Night keeps its objects in lists, the other modes as children of a parent object.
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
  // The player is moved while not yet switched on by this method, then activated even when no
  // spawn point was found, in which case the scene's own position stands.
  if (player) {
    if (spawn) {
      player->transform().SetPosition(spawn->transform().position());
      player->transform().SetRotation(spawn->transform().rotation());
    }
    player->SetActive(true);
  }
  if (level) level->SetActive(true);
}

// Prepares the run once OnCreate has placed the level. The order matters: the counters are reset
// first, SetLevelDetails then writes the level's run state, and FindVictomsAndEnemies adds to the
// counts last.
void GamePlay::OnStart() {
  const Mode mode = GameConstantsLocal::SelectedMode;
  if (OpensWithCutscene() && mode != Mode::StoryMode) {
    // Time scale outlives a paused run, and PausePlay leaves it at 0, so it is put back to 1
    // before the cutscene starts.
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
  PreloadHelicopterModels();
  // Taken before play begins, so the starting hit points serve as the maximum; 0 without a player.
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

// Button i belongs to gunsName[i], so the panel's order must follow the list's. Guns not owned
// can't be pressed and show the button's second child.
void GamePlay::GunsLockHandler() {
  engine::SceneObject* buttons = GunButtons();
  // The last two children are not gun buttons: with 12 children, 10 are handled. Fewer than two
  // must stop here, before the subtraction below goes under zero.
  if (!buttons || buttons->childCount() < 2) return;
  const size_t count = buttons->childCount() - 2;
  for (size_t i = 0; i < count && i < gunsName.size(); ++i) {
    engine::SceneObject* button = buttons->GetChild(i);
    const bool owned = PlayerPrefs::GetInt(prefkeys::GunKey(gunsName[i], prefkeys::GunPref::Owned)) == 1;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = owned;
    if (button->childCount() > 1) button->GetChild(1)->SetActive(!owned);
  }
}

// Only adds to the two counters and never clears them, so a second call without a reset would
// count each receiver twice.
void GamePlay::FindVictomsAndEnemies() {
  for (kit::DamageReceiver* receiver : gameObject().engine().FindObjectsOfType<kit::DamageReceiver>()) {
    if (receiver->victom) {
      ++GameConstantsLocal::victomToBeKilled;
    } else {
      ++GameConstantsLocal::enemiesToBeKilled;
    }
  }
}

// Copies one level's setup into the controller, the run state and the screen. Optional parts act
// only when the setup has them; otherwise the scene's own values stay.
void GamePlay::SetLevelDetails() {
  const Mode mode = GameConstantsLocal::SelectedMode;
  LevelSetup setup = LevelTable::ForLevel(mode, GameConstantsLocal::LevelNo);
  levelReward = setup.levelReward;
  levelRewardDiamond = setup.levelRewardDiamond;
  minimumKillsRequired = setup.minimumKillsRequired;
  // Only ever switched on here; a setup without it does not clear a value the scene has set.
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

  // The clip has to be swapped before Play, or the night levels that ask for it would start with
  // the scene's clip.
  if (setup.objectiveSoundNightClip && objectiveSound) objectiveSound->clip = nightModeCutScene;
  scene::Play(objectiveSound);
  scene::SetActive(objectivePanel, true);
  scene::SetText(missionNo, setup.missionNoText);
  if (setup.typedObjective && missionStatementTyper) missionStatementTyper->SetTypeWriterText(*setup.typedObjective);
  if (setup.missionStatementPaused) scene::SetText(missionStatementPaused, *setup.missionStatementPaused);
  // Confirming comes after the panel is shown and filled, and pausing after that, so a level that
  // asks for both ends this method paused.
  if (setup.confirmObjectiveAtOnce) OnClickObjectivePanelOk();
  if (setup.pauseGame) PausePlay();
}

// Stops the player by its own flag and scaled time by a scale of 0; ResumePlay undoes both.
void GamePlay::PausePlay() {
  if (fpsPlayer) fpsPlayer->paused = true;
  engine::Time::SetTimeScale(0);
}

// Goes back to a scale of 1, not to whatever scale was running before the pause.
void GamePlay::ResumePlay() {
  if (fpsPlayer) fpsPlayer->paused = false;
  engine::Time::SetTimeScale(1);
}

}  // namespace game
