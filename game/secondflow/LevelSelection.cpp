/*
 * Unlocks level buttons up to the saved progress and starts the activity that is picked. OnStart
 * only ever switches buttons on, so those meant to be locked must already be non-interactable in
 * the scene. Each way out pairs a load with an unload through the flow helpers, so no scene
 * changes while no loader runs.
 */
#include "game/secondflow/LevelSelection.h"

#include <string>

#include "game/core/PlayerPrefsManager.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LevelSelection, engine::Behaviour)

void LevelSelection::Reflect(engine::TypeBuilder<LevelSelection>& t) {
  t.Field("levels", &LevelSelection::levels).Field("Cash", &LevelSelection::Cash);
  t.Op("PlayLvl", &LevelSelection::PlayLvl)
      .Op("MoreCash", &LevelSelection::MoreCash)
      .Op("backButton", &LevelSelection::backButton)
      .Op("Back", &LevelSelection::Back);
}

void LevelSelection::OnStart() {
  flow::CloseLoadingPanel();
  // The label shows the flow's cash from the start, not only after a grant.
  flow::ShowCash(Cash);
  engine::Log::Info("Activity" + std::to_string(PlayerPrefsManager::ActivityPref()));
  engine::Log::Info("UnlockedLevel" + std::to_string(PlayerPrefsManager::UnlockedActivityPref()));
  // Stops at the last button: a saved value past the list unlocks what there is.
  for (long long index = 0; index <= PlayerPrefsManager::UnlockedActivityPref(); ++index) {
    // The saved value is inclusive and counts from 0, so 2 unlocks buttons 0, 1 and 2. With only
    // two children the loop ends at index 2, before GetChild is asked for a missing one.
    if (!levels || index >= static_cast<long long>(levels->childCount())) break;
    // A child without a Button of its own is passed over but still uses up an index.
    if (auto* button = levels->GetChild(static_cast<size_t>(index))->GetComponent<engine::Button>())
      button->interactable = true;
  }
}

void LevelSelection::PlayLvl(int lvl) {
  // Stored before the scene change, since the level scene has the same name whichever activity is
  // picked.
  PlayerPrefsManager::SetActivityPref(lvl);
  flow::Unload(flowscenes::kLevelSelection);
  flow::Load(flowscenes::kActivityLevel);
}

// Presses are not merged: two within the half second both pay, adding 40.
void LevelSelection::MoreCash() { flow::GrantCashLater(*this, 0.5, 20, Cash); }

void LevelSelection::backButton() {
  flow::Load(flowscenes::kModeSelection);
  flow::Unload(flowscenes::kLevelSelection);
}

void LevelSelection::Back() {
  flow::Load(flowscenes::kMainMenu);
  flow::Unload(flowscenes::kLevelSelection);
}

}  // namespace game
