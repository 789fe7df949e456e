// The mission loop: countdown, counters, the win and loss tests, the victory sequence
// and what a clear pays and unlocks, the revive and the failed panel.

#include <cmath>
#include <optional>
#include <string>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/core/Progress.h"
#include "game/mission/Cutscene.h"
#include "game/mission/GamePlay.h"
#include "game/mission/LevelTable.h"
#include "game/mission/OptionalWiring.h"
#include "game/mission/TimelineManager.h"
#include "game/video/AdsManager.h"
#include "kit/input/InputComponent.h"
#include "kit/player/PlayerController.h"
#include "platform/analytics/Analytics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;
using G = GameConstantsLocal;
using engine::PlayerPrefs;

// The player is down at this many hit points, before the kit would kill him.
constexpr float kDownAt = 50;
// The share of the remaining gap the bar closes in each update: from 0.2 towards 1 it goes to 0.6,
// then 0.8, then 0.9.
constexpr float kHealthBarFollow = 0.5f;
constexpr float kTimerAlarmBelow = 10;
// The victory sequence: the view goes third person, the player reloads and looks round.
constexpr double kBeforeThirdPerson = 1;
constexpr double kBeforeLookRound = 1;
constexpr double kBeforeClearedPanel = 5;
constexpr float kLookRoundSpeed = 0.35f;
constexpr double kObjectiveNotFollowedShown = 3;

std::string Cash(int32_t amount) { return std::to_string(amount); }

// The level-start event of a mode and level, where it has one.
std::optional<std::string> LevelStartEvent(Mode mode, int level) {
  auto event = [](int n) { return "Current_Level_" + std::to_string(n); };
  // Tested ahead of the mode, so level 40 reports the same event in each mode.
  if (level == 40) return event(100);
  switch (mode) {
    case Mode::Day:
      if ((level >= 1 && level <= 5) || level == 10 || level == 20) return event(level);
      break;
    case Mode::Night:
      if (level == 20) return event(80);
      break;
    case Mode::ChiefRescue:
      if (level == 10) return event(30);
      if (level == 20) return event(40);
      break;
    case Mode::Airstrike:
      if (level == 10) return event(50);
      if (level == 20) return event(60);
      break;
    // These two modes report no start event apart from the level 40 one above.
    case Mode::CommandoNight:
    case Mode::StoryMode:
      break;
  }
  return std::nullopt;
}

// A mode for which prefkeys has no unlock key is passed over without writing anything.
void UnlockMode(Mode mode) {
  if (auto key = prefkeys::ModeUnlockKey(mode)) PlayerPrefs::SetInt(*key, 1);
}

}  // namespace

// One frame of a running mission. isEnd freezes all of it, the clock included: it is cleared by
// the briefing's OK or by a revive, and set by a win or a loss. The clock is lowered before
// LevelCompleteCheck, so the test sees this frame's time.
void GamePlay::OnUpdate() {
  if (isEnd) return;
  const Mode mode = G::SelectedMode;
  ReadGunKeys();

  if (playerHealthBar && fpsPlayer) {
    // The bar measures the hit points above the down mark, not above zero: with a maximum of 150
    // the span is 100, and 100 hit points aim at half a bar.
    const float span = playerMaxHitPoints - kDownAt;
    // A start at or below the down mark would divide by nothing: the bar is empty.
    const float target = span > 0 ? (fpsPlayer->hitPoints - kDownAt) / span : 0;
    const float fill = playerHealthBar->fillAmount();
    playerHealthBar->SetFillAmount(fill + (target - fill) * kHealthBarFollow);
  }

  if (mode != Mode::StoryMode && timeCount > 0) {
    timeCount -= engine::Time::deltaTime();
    // The alarm is set only when its state has to change, not on each frame under the limit. The
    // second branch switches it off again if the clock has been raised; at exactly 10 it stays as
    // it is.
    if (timeCount < kTimerAlarmBelow && !TimerAlarm()) {
      SetTimerAlarm(true);
    } else if (timeCount > kTimerAlarmBelow && TimerAlarm()) {
      SetTimerAlarm(false);
    }
    // Once the clock reaches zero the label keeps its last text, so a negative time is never
    // shown.
    if (timeCount > 0) {
      // A timeCount of 250 gives 4 minutes and 10 seconds.
      mins = std::floor(timeCount / 60);
      seconds = std::fmod(timeCount, 60.0f);
      scene::SetText(TimeText, LevelTable::TimerText(timeCount));
    }
  }

  // Asked for once: playing it again each frame would hold the ending at its start.
  if (mode == Mode::StoryMode && G::LevelNo == 6 && !storyEndingPlayed_ && killsText && killsText->text == "6") {
    storyEndingPlayed_ = true;
    PlayCutscene(static_cast<int>(Cutscene::Level6EndingTimeLine));
  }

  PlayerDamageIndicatorUpdate();
  // Written after the story ending test above, which therefore reads the kill count as it stood in
  // the previous update.
  scene::SetText(killsText, std::to_string(G::enemiesKilledCount + G::victomKilledCount));
  scene::SetText(heliDestroyText,
                 std::to_string(G::helicopterDestroyedCount) + "/" + std::to_string(G::helicoptersToBeDestroyed));

  // StoryMode has no clock and is not judged by these counters; a win can be signalled through
  // LevelCmplete instead.
  if (mode != Mode::StoryMode) LevelCompleteCheck();

  if (level19Check && G::enemiesKilledCount >= minimumKillsRequired) {
    // Dropped before the object is switched on, so the activation happens once and not on each
    // later frame.
    level19Check = false;
    scene::SetActive(enableObjectLevel19, true);
  }
}

// Decides the mission from the shared counters. The order matters: the plain win comes first, then
// the loss by time or hit points, and only then the victim and helicopter goals. A victim or
// helicopter goal met in the very frame the clock runs out is therefore lost, unless
// SecurityBreachingLevelClearedStatus is set.
void GamePlay::LevelCompleteCheck() {
  if (isEnd) return;
  const int32_t killed = G::enemiesKilledCount;
  const int32_t enemies = G::enemiesToBeKilled;
  const int32_t helicopterTarget = G::helicoptersToBeDestroyed;
  const int32_t victims = G::victomToBeKilled;

  // Tested before the clock, so a level finished as the time runs out is won.
  if ((helicopterTarget == 0 && victims == 0 && killed >= enemies && !G::SecurityBreaching) ||
      G::SecurityBreachingLevelClearedStatus) {
    Win();
    return;
  }
  if (timeCount <= 0 || PlayerDown()) {
    // Set before the panel is shown so that the next update does not show it again;
    // GiveRewardedVideoReward clears it.
    isEnd = true;
    ShowRevivePanel();
    return;
  }
  if (victims >= 1) {
    // Nothing is decided until enough victims are down; then the kills made so far settle it. With
    // one victim and a minimum of 4 kills, hitting the victim after 3 kills fails the mission,
    // after 4 it is won.
    if (G::victomKilledCount < victims) return;
    if (killed >= minimumKillsRequired) {
      Win();
    } else {
      isEnd = true;
      scene::SetActive(objectiveNotFollowed, true);
      StartSequence("LevelFailedScreen", WaitForLevelFailedScreen());
    }
    return;
  }
  if (helicopterTarget >= 1) {
    if (G::helicopterDestroyedCount >= helicopterTarget && killed >= enemies) {
      Win();
    } else if (killed >= enemies && activeHelicopterOnce) {
      activeHelicopterOnce = false;
      engine::Log::Info("Enable Helicopter.");
      scene::SetActive(countBox, true);
      // Levels count from 1 and children from 0, so level 1 uses child 0. The second child of that
      // level object is the one activated.
      if (engine::SceneObject* level = scene::ChildAt(levelManagerAirstrikeMode, G::LevelNo - 1)) {
        if (level->childCount() > 1) level->GetChild(1)->SetActive(true);
      }
    }
  }
}

// Only marks the mission as won and starts the victory sequence; the payment comes at its end, in
// LevelCleared. Setting isEnd stops further checks, and won_ makes LevelCmplete ignore later
// signals.
void GamePlay::Win() {
  isEnd = true;
  won_ = true;
  StartSequence("LevelClearedScreen", WaitForLevelClearedScreen());
}

void GamePlay::Checkifwin() {
  engine::Log::Info("Done");
  if (G::victomKilledCount == 5) PlayCutscene(static_cast<int>(Cutscene::Level6EndingTimeLine));
}

void GamePlay::LevelCmplete() {
  // One clear per win: a second signal must not pay again.
  if (won_) return;
  Win();
  // Progress is raised here already, ahead of the victory sequence, and LevelCleared raises it
  // again when the sequence ends.
  UnlockLevels();
}

void GamePlay::UnlockLevels() { Progress::RaiseLevelProgress(); }

engine::Sequence GamePlay::WaitForLevelClearedScreen() {
  HideInterface();
  RestoreFarPlaneAfterBulletCamera();
  // The player is paused for the whole sequence, about 7 seconds of waits before LevelCleared.
  if (fpsPlayer) fpsPlayer->paused = true;
  co_await engine::WaitForSeconds{kBeforeThirdPerson};
  fpsAnim();
  co_await engine::WaitForSeconds{kBeforeLookRound};
  // The reload and the turn are made by writing into the input component, as if the player had
  // pressed and looked; lookY at 0 keeps the view level while lookX turns it.
  if (kit::InputComponent* input = fpsPlayer ? fpsPlayer->input.Get() : nullptr) {
    input->reloadPress = true;
    input->lookY = 0;
    input->lookX = kLookRoundSpeed;
  }
  co_await engine::WaitForSeconds{kBeforeClearedPanel};
  LevelCleared();
}

// Pays the rewards, picks the closing scene or the cleared panel, and unlocks the next mode. The
// closing scenes run as sequences, so the rest of this method does not wait for them: texts and
// unlocks are in place before the panel appears.
void GamePlay::LevelCleared() {
  const Mode mode = G::SelectedMode;
  const int level = G::LevelNo;
  UnlockLevels();
  scene::SetText(cashEarnStatement, "You Have earned " + Cash(levelReward) + " cash.");
  PlayerPrefs::AddInt(prefkeys::kCurrentCash, levelReward);
  if (levelRewardDiamond > 0) {
    // Replaces the cash-only text set above.
    scene::SetText(cashEarnStatement, "You Have earned " + Cash(levelReward) + " cash and " +
                                          Cash(levelRewardDiamond) + " Diamond.");
    PlayerPrefs::AddInt(prefkeys::kDiamond, levelRewardDiamond);
  }
  Progress::WriteCutsceneFlag();

  // These three closings end by showing the cleared panel themselves, so it must not be opened
  // here as well.
  if (mode == Mode::Day && level == 10) {
    CutsceneHandlerEnd();
  } else if (mode == Mode::Day && level == 15) {
    NewStoryCutSceneEnd();
  } else if (mode == Mode::Day && level == 20) {
    NewStoryCutSceneEnd16to20();
  } else {
    ShowLevelClearedPanel();
  }

  const std::string reward = "\nReward " + Cash(levelReward) + " cash.";
  // Finishing a mode's last level opens the next: Day opens Airstrike, Airstrike opens
  // ChiefRescue, ChiefRescue opens Night, Night opens StoryMode. The next button goes because the
  // mode has no further level. For Day the unlock panel is not raised here but at the end of
  // Level20Closing.
  if (mode == Mode::Day && level == G::maxLevels) {
    scene::SetActive(nextButton, false);
    UnlockMode(Mode::Airstrike);
    scene::SetText(cashEarnStatement,
                   "Congratulations\nYou Have unlocked Aerial Strike assault Mission Successfully" + reward);
  } else if (mode == Mode::Airstrike && level == G::maxLevelsAirStrike) {
    scene::SetActive(nextButton, false);
    UnlockMode(Mode::ChiefRescue);
    scene::SetText(cashEarnStatement,
                   "Congratulations\nYou Have unlocked Commando Rescue assault Mission Successfully" + reward);
    scene::SetText(modeUnlockStatement, "You Have unlocked Commando Rescue assault Mission Successfully");
    ShowOnlyModeButton(modeUnlockCommandoRescueModeBTN);
    scene::SetActive(modeUnlock, true);
  } else if (mode == Mode::ChiefRescue && level == G::maxLevels) {
    scene::SetActive(nextButton, false);
    UnlockMode(Mode::Night);
    scene::SetText(cashEarnStatement, "Congratulations\nYou Have unlocked Night assault Mission Successfully" + reward);
    scene::SetText(modeUnlockStatement, "You Have unlocked Night assault Mission Successfully");
    ShowOnlyModeButton(modeUnlockNightModeBTN);
    scene::SetActive(modeUnlock, true);
  } else if ((mode == Mode::CommandoNight || mode == Mode::StoryMode) && level == 20) {
    scene::SetActive(nextButton, false);
  } else if (mode == Mode::Night && level == G::maxLevelsNightMode) {
    scene::SetActive(nextButton, false);
    UnlockMode(Mode::StoryMode);
    scene::SetText(cashEarnStatement,
                   "Congratulations\nYou Have Rescued Commando Successfully\n Reward " + Cash(levelReward) + " cash.");
  }

  if (forestSound) forestSound->Pause();
  CallRatePanel();

  engine::Analytics::LevelUp(level);
  // This counter is kept apart from kCurrentCash: paying for a revive lowers the cash but not this
  // one.
  const int earned = PlayerPrefs::AddInt(prefkeys::kEarnVirtualCurrency, levelReward);
  engine::Analytics::EarnVirtualCurrency(earned);
}

void GamePlay::ShowLevelClearedPanel() {
  if (fpsPlayer) fpsPlayer->paused = true;
  scene::SetActive(levelClearedPanel, true);
  scene::Play(missionCompleteSound);
}

// Sets all four buttons on each call, so a button left on by an earlier call is switched off.
void GamePlay::ShowOnlyModeButton(const engine::Ref<engine::SceneObject>& shown) {
  for (const auto* button : {&modeUnlockNightModeBTN, &modeUnlockCommandoRescueModeBTN, &modeUnlockCommandoNightModeBTN,
                             &modeUnlockAirstrikeModeBTN}) {
    scene::SetActive(*button, button->Get() == shown.Get());
  }
}

void GamePlay::LevelFailed() { ShowRevivePanel(); }

// Offers the revive and stops time. lost_ opens the way for the two revive buttons and the reward,
// which do nothing without it. If the clock has run out the time animation is shown, even when the
// player is down too.
void GamePlay::ShowRevivePanel() {
  lost_ = true;
  scene::SetText(reviveStatement, "Revive Using " + Cash(revivePrice) + " Cash?");
  if (fpsPlayer) fpsPlayer->paused = true;
  const bool timeUp = timeCount <= 0;
  scene::SetActive(reviveTimeAnim, timeUp);
  scene::SetActive(reviveLifeAnim, !timeUp);
  engine::Time::SetTimeScale(0);
  scene::SetActive(revivePanel, true);
}

void GamePlay::OnClickReviveButton() {
  if (!lost_) return;
  // Cash equal to the price is enough: 500 against a price of 500 leaves 0.
  if (PlayerPrefs::GetInt(prefkeys::kCurrentCash) < revivePrice) {
    scene::SetText(reviveStatement, "Sorry Sufficient Cash Not Available.");
    return;
  }
  // The price is widened before it is negated, so the negation cannot overflow.
  PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(revivePrice));
  GiveRewardedVideoReward();
}

void GamePlay::OnClickReviveVideoButton() {
  if (!lost_) return;
  AdsManager* broker = AdsManager::instance.Get();
  if (!broker) return VideoNotAvailable();
  // While the video plays, the panel's own end must not give up on the revive.
  revive = true;
  broker->ShowRewardedVideoOnPriority(AdsManager::Priority::Vantor);
}

void GamePlay::GiveRewardedVideoReward() {
  // Only a lost mission is revived: a reward arriving during the briefing or after a
  // win must not start the clock again (and a win paid twice).
  if (!lost_) return;
  // A mission lost on time gets the full level time back; one lost on hit points keeps the time
  // that was left.
  if (timeCount <= 0) {
    timeCount = levelTime;
    SetTimerAlarm(false);
  }
  // PlayerDown() is true only with a player present, so the pointer needs no test of its own.
  if (PlayerDown()) fpsPlayer->hitPoints = playerMaxHitPoints;
  scene::SetActive(levelFailedPanel, false);
  scene::SetActive(revivePanel, false);
  // Cleared after the clock and the hit points are restored; otherwise the next check would find
  // the same loss again. With lost_ cleared as well, a second reward for the same loss is ignored.
  isEnd = false;
  lost_ = false;
  ResumePlay();
  revive = false;
}

void GamePlay::VideoNotAvailable() {
  // Lets OnCompleteReviveAnim act again, since it returns early while a video revive is pending.
  revive = false;
  scene::SetText(reviveStatement, "Sorry Video Not Available.");
  scene::SetActive(reviveBTN, false);
}

// lost_ stays set, so a reward that arrives while this panel is up still revives the player and
// closes it.
void GamePlay::ShowFailedPanel() {
  lost_ = true;
  scene::SetActive(revivePanel, false);
  if (fpsPlayer) fpsPlayer->paused = true;
  engine::Time::SetTimeScale(0);
  scene::SetActive(levelFailedPanel, true);
  Progress::WriteCutsceneFlag();
  if (forestSound) forestSound->Pause();
  scene::Play(MissionFailedSound);
}

engine::Sequence GamePlay::WaitForLevelFailedScreen() {
  RestoreFarPlaneAfterBulletCamera();
  // The wait comes before ShowFailedPanel because that call sets the time scale to 0.
  co_await engine::WaitForSeconds{kObjectiveNotFollowedShown};
  ShowFailedPanel();
}

void GamePlay::OnCompleteReviveAnim() {
  if (revive) return;
  if (timeCount <= 0) ShowFailedPanel();
  if (PlayerDown()) {
    fpsPlayer->hitPoints = 1;
    fpsPlayer->paused = false;
    engine::Time::SetTimeScale(1);
  }
}

void GamePlay::ScrollSound() { scene::Play(scrollSound); }

void GamePlay::SetAnalytics() {
  if (auto event = LevelStartEvent(G::SelectedMode, G::LevelNo)) engine::Analytics::LogEvent(*event);
}

void GamePlay::OnPlayerDeathFaded() {
  // A mission already won or lost keeps its outcome, even if the player's death fade ends
  // afterwards.
  if (isEnd) return;
  isEnd = true;
  ShowFailedPanel();
}

// Exactly 50 hit points counts as down. Without a player the answer is no.
bool GamePlay::PlayerDown() const { return fpsPlayer && fpsPlayer->hitPoints <= kDownAt; }

// The animator's Start flag is believed over the member when the label has one; timerAlarm_
// answers only when there is no label, no animator or no such parameter.
bool GamePlay::TimerAlarm() const {
  if (TimeText) {
    auto* animator = TimeText->GetComponent<engine::Animator>();
    if (animator && animator->HasParameter("Start")) return animator->GetBool("Start");
  }
  return timerAlarm_;
}

void GamePlay::SetTimerAlarm(bool on) {
  // Stored before the label is tested, so TimerAlarm() gives the right answer without a label too.
  timerAlarm_ = on;
  if (!TimeText) return;
  if (auto* animator = TimeText->GetComponent<engine::Animator>(); animator && animator->HasParameter("Start"))
    animator->SetBool("Start", on);
  TimeText->color = on ? engine::Color{1, 0, 0, 1} : engine::Color::White();
}

void GamePlay::PlayCutscene(int cutscene) {
  // Without a timeline manager the cutscene is skipped and the mission carries on.
  if (TimelineManager* manager = TimelineManager::Instance()) manager->PlayFromTimelines(cutscene);
}

}  // namespace game
