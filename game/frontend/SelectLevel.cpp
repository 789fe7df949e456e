/*
 * Runs the level screen on the shared SelectedMode and LevelNo of GameConstantsLocal. On start it
 * shows the mode's view, opens the buttons that saved progress allows and sets LevelNo. A click on
 * another level moves the marker and LevelNo, then a sequence refreshes the briefing after a short
 * fade. The briefing is built from LevelNo as it stands at that moment, so LevelNo must be set
 * first. Select writes the cutscene flag before it starts the loading sequence.
 */
#include "game/frontend/SelectLevel.h"

#include <algorithm>
#include <optional>

#include "game/core/LoadingScreen.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/core/Progress.h"
#include "game/frontend/FrontendScreen.h"
#include "game/mission/Briefings.h"
#include "game/mission/OptionalWiring.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using G = GameConstantsLocal;
using Mode = G::Mode;
using Ref = engine::Ref<engine::SceneObject>;

constexpr double kBriefingFadeSwap = 0.5;
constexpr double kArrowHintTime = 4;
// Story mode can open buttons up to MaxLevelinStoryMode, but the level chosen on entry stops here:
// with 12 cleared, 13 is lowered to 10.
constexpr int kStoryHighestPreselected = 10;

// The scene objects and limits of one mode. cap bounds how many buttons are opened, highest bounds
// the level chosen on entry; the two differ only for story mode.
struct ModeView {
  Ref view, buttons, locks;
  int cap = 0;
  int highest = 0;
};

}  // namespace

ENGINE_DEFINE_COMPONENT(SelectLevel, engine::Behaviour)

void SelectLevel::Reflect(engine::TypeBuilder<SelectLevel>& t) {
  t.Field("buttonClickSound", &SelectLevel::buttonClickSound)
      .Field("levelButtons", &SelectLevel::levelButtons)
      .Field("ScrollViewStory", &SelectLevel::ScrollViewStory)
      .Field("MissionStoryMode", &SelectLevel::MissionStoryMode)
      .Field("lockStates", &SelectLevel::lockStates)
      .Field("nextButton", &SelectLevel::nextButton)
      .Field("otherModesButtonsView", &SelectLevel::otherModesButtonsView)
      .Field("nightModeButtonsView", &SelectLevel::nightModeButtonsView)
      .Field("levelButtonsNightMode", &SelectLevel::levelButtonsNightMode)
      .Field("lockStatesNightMode", &SelectLevel::lockStatesNightMode)
      .Field("lockStateStoryMode", &SelectLevel::lockStateStoryMode)
      .Field("missionStatement", &SelectLevel::missionStatement)
      .Field("missionStatementString", &SelectLevel::missionStatementString)
      .Field("missionStatementStringNightMode", &SelectLevel::missionStatementStringNightMode)
      .Field("missionStatementStringChiefRescueMode", &SelectLevel::missionStatementStringChiefRescueMode)
      .Field("missionStatementStringAirstrikeMode", &SelectLevel::missionStatementStringAirstrikeMode)
      .Field("loadingPanel", &SelectLevel::loadingPanel)
      .Field("loadingBar", &SelectLevel::loadingBar);
  t.Op("OnClickLevelButton", &SelectLevel::OnClickLevelButton)
      .Op("OnClickSelect", &SelectLevel::OnClickSelect)
      .Op("OnClickBack", &SelectLevel::OnClickBack)
      .Op("PlayButtonClick", &SelectLevel::PlayButtonClick)
      .Op("SetMissionStatement", &SelectLevel::SetMissionStatement)
      .Op("LoadLevelLoadingProgress", &SelectLevel::LoadLevelLoadingProgress);
}

// Hides the three views first, so that just the one belonging to the selected mode is turned back
// on. Day, ChiefRescue and Airstrike share a view and its buttons and differ only in where their
// limits come from.
void SelectLevel::OnStart() {
  frontend::FreeCursorAndTime();
  scene::SetActive(otherModesButtonsView, false);
  scene::SetActive(nightModeButtonsView, false);
  scene::SetActive(ScrollViewStory, false);

  std::optional<ModeView> mode;
  switch (G::SelectedMode) {
    case Mode::Day:
    case Mode::ChiefRescue:
      mode = ModeView{otherModesButtonsView, levelButtons, lockStates, G::maxLevels, G::maxLevels};
      break;
    case Mode::Airstrike:
      mode = ModeView{otherModesButtonsView, levelButtons, lockStates, G::maxLevelsAirStrike, G::maxLevelsAirStrike};
      break;
    case Mode::Night:
      mode = ModeView{nightModeButtonsView, levelButtonsNightMode, lockStatesNightMode, G::maxLevelsNightMode,
                      G::maxLevelsNightMode};
      break;
    case Mode::StoryMode:
      mode = ModeView{ScrollViewStory, MissionStoryMode, lockStateStoryMode, G::MaxLevelinStoryMode,
                      kStoryHighestPreselected};
      break;
    // With no view chosen the block below is skipped: no button is opened and LevelNo keeps its
    // earlier value.
    case Mode::CommandoNight: break;
  }
  if (mode) {
    scene::SetActive(mode->view, true);
    const std::optional<std::string_view> key = prefkeys::ProgressKey(G::SelectedMode);
    const int cleared = key ? engine::PlayerPrefs::GetInt(*key) : 0;
    const long long buttons = mode->buttons ? static_cast<long long>(mode->buttons->childCount()) : 0;
    // The bound is inclusive because the level after the last cleared one is open too: with 3
    // cleared, indexes 0 to 3 open levels 1 to 4. The wide counter lets the loop end even when the
    // saved count is the largest int. A negative count opens nothing.
    for (long long i = 0; i <= cleared && i < mode->cap && i < buttons; ++i) {
      if (engine::SceneObject* button = scene::ChildAt(mode->buttons, static_cast<int>(i))) button->SetActive(true);
      if (engine::SceneObject* lock = scene::ChildAt(mode->locks, static_cast<int>(i))) lock->SetActive(false);
    }
    // Counted wide: a saved count at the 32-bit limit must not wrap below the cap.
    G::LevelNo = static_cast<int>(std::min<long long>(static_cast<long long>(cleared) + 1, mode->highest));
    SetMarker(G::LevelNo, true);
  }
  SetMissionStatement();
}

// Must agree with the button lists chosen in OnStart, or the marker would land on a list that is
// not on display.
engine::SceneObject* SelectLevel::ButtonsOfMode() const {
  switch (G::SelectedMode) {
    case Mode::Night: return levelButtonsNightMode.Get();
    case Mode::StoryMode: return MissionStoryMode.Get();
    default: return levelButtons.Get();
  }
}

// The marker is the first child of a level's button. Levels count from 1 and children from 0, so
// level 5 is child 4; a level outside the list, or a button without children, is passed over.
void SelectLevel::SetMarker(int level, bool shown) const {
  engine::SceneObject* buttons = ButtonsOfMode();
  if (!buttons || level < 1 || static_cast<size_t>(level) > buttons->childCount()) return;
  engine::SceneObject* button = buttons->GetChild(static_cast<size_t>(level - 1));
  if (button->childCount() > 0) button->GetChild(0)->SetActive(shown);
}

// Copies the table texts for the current level into the string fields, then shows the one for the
// mode. Night has its own range of levels; the other three are refreshed only for levels 1 to 20,
// and a field that gets no new text keeps what it held.
void SelectLevel::SetMissionStatement() {
  const int level = G::LevelNo;
  if (G::SelectedMode == Mode::Night) {
    if (auto text = Briefings::Briefing(BriefingColumn::Night, level)) missionStatementStringNightMode = *text;
  } else if (level >= 1 && level <= 20) {
    if (auto text = Briefings::Briefing(BriefingColumn::Day, level)) missionStatementString = *text;
    if (auto text = Briefings::Briefing(BriefingColumn::ChiefRescue, level))
      missionStatementStringChiefRescueMode = *text;
    if (auto text = Briefings::Briefing(BriefingColumn::Airstrike, level)) missionStatementStringAirstrikeMode = *text;
  }
  const std::string* picked = nullptr;
  switch (G::SelectedMode) {
    case Mode::Day: picked = &missionStatementString; break;
    case Mode::Night: picked = &missionStatementStringNightMode; break;
    case Mode::ChiefRescue:
    case Mode::CommandoNight: picked = &missionStatementStringChiefRescueMode; break;
    case Mode::Airstrike: picked = &missionStatementStringAirstrikeMode; break;
    case Mode::StoryMode: break;
  }
  // Story mode picks no string, so its text on screen is left as it was.
  if (!picked) return;
  scene::SetText(missionStatement, "Mission " + std::to_string(level) + "\n\n" + *picked);
}

void SelectLevel::OnClickLevelButton(int Level) {
  PlayButtonClick();
  // Clicking the level already chosen changes no selection. It brings up the next button if that
  // is hidden; otherwise it points to it with the arrow, which a sequence hides again.
  if (Level == G::LevelNo) {
    if (!nextButton) return;
    if (!nextButton->activeSelf()) {
      nextButton->SetActive(true);
      return;
    }
    if (nextButton->childCount() > 0) nextButton->GetChild(0)->SetActive(true);
    StartSequence("WaitToDeactiveArrow", WaitToDeactiveArrow());
    return;
  }
  // The old marker has to go before LevelNo changes, since LevelNo is the only record of which
  // button carries it.
  SetMarker(G::LevelNo, false);
  G::LevelNo = Level;
  SetMarker(Level, true);
  scene::SetActive(nextButton, true);
  // Ends a briefing swap still waiting from an earlier click, so that quick clicks leave one swap
  // pending.
  StopAllSequences();
  StartSequence("SetMissionStatementText", SetMissionStatementText());
}

// The text changes only after the wait, to fall within the animation that the trigger starts.
// Without an Animator the wait still happens and the text simply changes late.
engine::Sequence SelectLevel::SetMissionStatementText() {
  if (missionStatement) {
    if (auto* animator = missionStatement->gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
  }
  co_await engine::WaitForSeconds(kBriefingFadeSwap);
  SetMissionStatement();
}

engine::Sequence SelectLevel::WaitToDeactiveArrow() {
  co_await engine::WaitForSeconds(kArrowHintTime);
  if (nextButton && nextButton->childCount() > 0) nextButton->GetChild(0)->SetActive(false);
}

void SelectLevel::OnClickSelect() {
  PlayButtonClick();
  Progress::WriteCutsceneFlag();
  LoadLevelLoadingProgress(frontend::SceneFromActive(1));
}

void SelectLevel::LoadLevelLoadingProgress(int a) {
  // asyncOper is handed to LoadingScreen::Run as well, so this check sees a load already under way
  // and keeps a second press from starting another.
  if (LoadingScreen::Busy(asyncOper)) return;
  StartSequence("LoadLevelLoadingProgress", LoadingProgress(a));
}

engine::Sequence SelectLevel::LoadingProgress(int a) {
  return LoadingScreen::Run(gameObject().engine(), a, loadingPanel, loadingBar, asyncOper);
}

void SelectLevel::OnClickBack() {
  PlayButtonClick();
  frontend::LoadSceneFromActive(-1);
}

void SelectLevel::PlayButtonClick() { scene::Play(buttonClickSound); }

}  // namespace game
