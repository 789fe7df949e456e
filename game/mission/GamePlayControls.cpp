// The mission screen's buttons and small panels, the damage-direction indicator, the
// train horn and the loading screen of scene reloads.

#include <algorithm>
#include <array>
#include <utility>

#include "game/core/LoadingScreen.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/mission/Cutscene.h"
#include "game/mission/GamePlay.h"
#include "game/mission/OptionalWiring.h"
#include "kit/input/InputComponent.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "game/core/SettingKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;
using engine::PlayerPrefs;

constexpr int kMainMenuScene = 1;
constexpr int kLevelSelectionScene = 3;
constexpr int kGarageScene = 4;
constexpr double kTrainHornFirst = 10;
constexpr double kTrainHornEvery = 20;
// The repeating call carries this name so that OnClickObjectivePanelOk can cancel an earlier
// repeat before it starts a new one.
constexpr const char* kTrainHorn = "TrainHorn";
constexpr int kKnifePosition = 1;
// Guns sit after the knife: gun index i is inventory position i + 2.
constexpr int kFirstGunPosition = 2;
// The rate panel comes back after this many clears counted since it was last shown.
constexpr int kClearsBetweenRatePanels = 3;

// The opening cutscene of each StoryMode level, levels 1 to 10.
constexpr std::array<Cutscene, 10> kStoryOpenings = {
    Cutscene::Level1StartingTimeLine, Cutscene::Level2StartingTimeline, Cutscene::Level3StartingTimeLine,
    Cutscene::Lvel4StartingTimeLine,  Cutscene::Level5StartingTimeLine, Cutscene::Level6StartingTimeLine,
    Cutscene::Level7StartingTimeLine, Cutscene::Level8StartingTimeline, Cutscene::Level8EndingTimeline,
    Cutscene::Level10StaringTimeLine,
};

// Loads at once, without the loading panel that LoadLevelLoadingProgress puts up. With no current
// engine the request is dropped.
void LoadScene(int buildIndex) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->scenes().LoadScene(buildIndex);
}

}  // namespace

void GamePlay::PlayButtonClick() { scene::Play(buttonClickSoundGP); }

// Ends the briefing. Clearing isEnd is what sets the mission going, because OnUpdate returns at
// its first line while the flag is set. StoryMode takes its own path: it restores the time scale
// itself, plays the level's opening and starts neither the radio chatter nor the horn.
void GamePlay::OnClickObjectivePanelOk() {
  if (GameConstantsLocal::SelectedMode == Mode::StoryMode) {
    engine::Time::SetTimeScale(1);
    scene::SetActive(objectivePanel, false);
    const int level = GameConstantsLocal::LevelNo;
    // The range is tested before the table is indexed: level 1 reads entry 0 and level 10 reads
    // entry 9. A level outside 1 to 10 starts without a cutscene.
    if (level >= 1 && level <= static_cast<int>(kStoryOpenings.size()))
      PlayCutscene(static_cast<int>(kStoryOpenings[static_cast<size_t>(level - 1)]));
    isEnd = false;
    return;
  }
  PlayButtonClick();
  ResumePlay();
  scene::SetActive(objectivePanel, false);
  isEnd = false;
  scene::Play(radioChatterSound);
  // Without the cancel, confirming the panel twice would leave two horn repeats running side by
  // side.
  CancelCalls(kTrainHorn);
  CallRepeating(kTrainHornFirst, kTrainHornEvery, [this] { TrainHorn(); }, kTrainHorn);
}

void GamePlay::OnClickPause() {
  PlayButtonClick();
  scene::SetActive(pausePanel, true);
  PausePlay();
}

void GamePlay::OnClickResume() {
  PlayButtonClick();
  scene::SetActive(pausePanel, false);
  ResumePlay();
}

// Reloads the active scene by its own build index and leaves LevelNo and SelectedMode as they are,
// so the same level is set up again.
void GamePlay::OnClickRestart() {
  PlayButtonClick();
  ResumePlay();
  LoadLevelLoadingProgress(gameObject().engine().scenes().GetActiveScene().buildIndex());
}

void GamePlay::OnClickExit() {
  PlayButtonClick();
  ResumePlay();
  LoadScene(kMainMenuScene);
}

void GamePlay::OnClickUpgrade() {
  PlayButtonClick();
  ResumePlay();
  LoadScene(kGarageScene);
}

// LevelNo is raised before the level selection scene is loaded and has no upper bound here;
// LevelCleared hides nextButton at the last levels it tests for.
void GamePlay::OnClickNextLevel() {
  PlayButtonClick();
  GameConstantsLocal::LevelNo += 1;
  ResumePlay();
  scene::SetActive(objectivePanel, false);
  LoadScene(kLevelSelectionScene);
}

// Buttons count modes from 1 while the enum counts from 0, so button 3 selects enum value 2. A
// number outside 1 to 6 keeps the current mode but still opens level selection.
void GamePlay::OnClickModeButton(int mode) {
  PlayButtonClick();
  if (mode >= 1 && mode <= 6) GameConstantsLocal::SelectedMode = static_cast<Mode>(mode - 1);
  LoadScene(kLevelSelectionScene);
}

void GamePlay::OnClickGunButton() {
  PlayButtonClick();
  if (engine::SceneObject* buttons = GunButtons(); buttons && buttons->childCount() >= 2) {
    // The panel's last two children are not guns. With 9 children the loop visits 0 to 6; the
    // third child of each gun button serves as the mark of the selected gun.
    for (size_t i = 0; i + 2 < buttons->childCount(); ++i) {
      engine::SceneObject* button = buttons->GetChild(i);
      if (button->childCount() > 2) button->GetChild(2)->SetActive(static_cast<int>(i) == selectedWeaponIndex);
    }
  }
  scene::SetActive(selectGunPanel, true);
  PausePlay();
}

// Takes the gun index counted from 0, not the inventory position: gun 0 selects position 2.
// ReadGunKeys ends here too, so a key press runs the same steps as a tap on the panel.
void GamePlay::OnClickGunButton(int GunIndex) {
  PlayButtonClick();
  selectedWeaponIndex = GunIndex;
  if (playerWeapons) playerWeapons->SelectWeapon(GunIndex + kFirstGunPosition);
  scene::SetActive(selectGunPanel, false);
  ResumePlay();
}

void GamePlay::ReadGunKeys() {
  kit::InputComponent* in = fpsPlayer ? fpsPlayer->input.Get() : nullptr;
  engine::SceneObject* buttons = GunButtons();
  if (!in || !buttons || !fpsPlayer->inPlay() || buttons->childCount() < 2) return;
  const int guns = static_cast<int>(buttons->childCount()) - 2;
  // Only guns the player owns: the gun panel's buttons say which.
  auto owned = [&](int gun) {
    auto* b = gun >= 0 && gun < guns ? buttons->GetChild(static_cast<size_t>(gun))->GetComponent<engine::Button>()
                                     : nullptr;
    return b && b->interactable;
  };
  // The exchange consumes the press, so one press acts once. The keys count from 1: a press of 3
  // wants gun 2, and no press (0) gives -1, which owned() refuses.
  int wanted = std::exchange(in->selectWeaponPress, 0) - 1;
  // Next and previous pressed together cancel out to 0, and no step is taken.
  const int step = (std::exchange(in->nextWeaponPress, false) ? 1 : 0) - (std::exchange(in->previousWeaponPress, false) ? 1 : 0);
  if (step != 0) {
    for (int k = 1; k <= guns; ++k) {
      // Adding guns before the second remainder keeps the index from going negative: with 5 guns,
      // gun 0 selected and a step of -1, the first candidate is 4. The search passes over guns not
      // owned and stops after one full round. With no guns the loop never runs, so nothing is
      // divided by zero.
      int gun = ((selectedWeaponIndex + step * k) % guns + guns) % guns;
      if (owned(gun)) {
        wanted = gun;
        break;
      }
    }
  }
  // Asking for the gun already selected does nothing, except when the knife is out: then it is the
  // way back to that gun.
  if (!owned(wanted) || (wanted == selectedWeaponIndex && !knifeEnable)) return;
  // The knife is put away first so that knifeEnable, the button picture and changeGunButton are
  // back in their gun state before the new gun is selected.
  if (knifeEnable) OnClickKnifeButton();
  OnClickGunButton(wanted);
}

void GamePlay::OnClickGunSelectionBack() {
  PlayButtonClick();
  scene::SetActive(selectGunPanel, false);
  ResumePlay();
}

// Toggles between the knife and the selected gun. selectedWeaponIndex is left alone while the
// knife is out, which is how the second press knows the gun to return to. The button's picture
// shows what the next press brings, not what is in hand.
void GamePlay::OnClickKnifeButton() {
  PlayButtonClick();
  engine::Image* face = nullptr;
  if (knifeBTN) {
    // The button's target graphic is used if it is an Image, otherwise the Image on the button
    // itself. With neither, the weapon still changes and only the picture stays.
    face = dynamic_cast<engine::Image*>(knifeBTN->targetGraphic.Get());
    if (!face) face = knifeBTN->GetComponent<engine::Image>();
  }
  if (knifeEnable) {
    if (playerWeapons) playerWeapons->SelectWeapon(selectedWeaponIndex + kFirstGunPosition);
    knifeEnable = false;
    scene::SetActive(changeGunButton, true);
    if (face) face->sprite = knifeSprite;
  } else {
    if (playerWeapons) playerWeapons->SelectWeapon(kKnifePosition);
    knifeEnable = true;
    scene::SetActive(changeGunButton, false);
    if (face) face->sprite = gunSprite;
  }
}

void GamePlay::OnClickRate() {
  PlayButtonClick();
  scene::SetActive(ratePanel, false);
  // Never offered again only once the page has really opened.
  if (engine::Application::OpenSettingUrl(settingkeys::kStorePage))
    PlayerPrefs::SetInt(prefkeys::kClickRateUS, 1);
}

void GamePlay::OnClickRateCross() {
  PlayButtonClick();
  scene::SetActive(ratePanel, false);
}

// Called by LevelCleared. Calls that find a count of 0, 1, 2 or 3 only add one; the call that
// finds 4 shows the panel and sets the count back to 0.
void GamePlay::CallRatePanel() {
  if (PlayerPrefs::GetInt(prefkeys::kClickRateUS) != 0) return;
  const int counted = PlayerPrefs::GetInt(prefkeys::kCheckRateUS);
  if (counted <= kClearsBetweenRatePanels) {
    PlayerPrefs::SetInt(prefkeys::kCheckRateUS, counted + 1);
    return;
  }
  scene::SetActive(ratePanel, true);
  PlayerPrefs::SetInt(prefkeys::kCheckRateUS, 0);
}

// Refills the visible time on each call, so a new hit restarts the fade that
// PlayerDamageIndicatorUpdate runs down and points the indicator at the latest enemy.
void GamePlay::SetEnemyDisplayIndicator(engine::Ref<engine::SceneObject> npcEnemy) {
  enemy = npcEnemy;
  indicatorAlpha = indicatorVisibleTime;
}

void GamePlay::PlayerDamageIndicatorUpdate() {
  if (indicatorHelperRoot && fpsPlayer) {
    indicatorHelperRoot->transform().SetPosition(fpsPlayer->transform().position());
    indicatorHelperRoot->transform().SetRotation(fpsPlayer->transform().rotation());
  }
  if (indicatorAlpha > 0) {
    indicatorAlpha -= engine::Time::deltaTime();
    // indicatorAlpha is remaining time used as opacity. Starting from 2.5 the image stays fully
    // opaque until 1 is left, then fades to nothing; the clamp also catches the last step below
    // zero.
    if (indicatorImage) indicatorImage->color = {1, 1, 1, std::clamp(indicatorAlpha, 0.0f, 1.0f)};
  }
  if (enemy && indicatorHelper && indicatorRotate) {
    // The helper is turned to face the enemy and only its local yaw is used, negated, as the roll
    // of the flat indicator: a yaw of 90 gives a z rotation of -90. The root has to take the
    // player's pose first, as done above.
    indicatorHelper->transform().LookAt(enemy->transform().position());
    const float yaw = indicatorHelper->transform().localEulerAngles().y;
    indicatorRotate->transform().SetLocalRotation(engine::Quat::Euler({0, 0, -yaw}));
  }
}

void GamePlay::TrainHorn() {
  // The repeat goes on after the mission has ended; the isEnd test only keeps it silent.
  if (!isEnd && engine::Random::Range(0, 2) == 0) scene::Play(trainHornSound);
}

void GamePlay::ChangePosition(engine::Ref<engine::SceneObject> other) {
  if (!fpsPlayer || !other) return;
  fpsPlayer->transform().SetPosition(other->transform().position());
  fpsPlayer->transform().SetRotation(other->transform().rotation());
}

void GamePlay::playerpauseoff() {
  if (fpsPlayer) fpsPlayer->paused = false;
}

void GamePlay::LoadLevelLoadingProgress(int sceneIndex) {
  // A second request while a load is under way is ignored, so repeated taps on restart do not
  // start another load.
  if (LoadingScreen::Busy(asyncOper)) return;
  StartSequence("LoadingProgress", LoadingProgress(sceneIndex));
}

engine::Sequence GamePlay::LoadingProgress(int sceneIndex) {
  // Run is handed asyncOper, the same member the Busy test above looks at.
  return LoadingScreen::Run(gameObject().engine(), sceneIndex, loadingPanel, loadingBar, asyncOper);
}

}  // namespace game
