/*
 * Stores the chosen mode in the preferences and then replaces the mode selection scene with the
 * next one. Free mode goes straight to its level, while career mode goes through the level
 * selection first.
 */
#include "game/secondflow/ModeSelection.h"

#include <string>

#include "game/core/PlayerPrefsManager.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ModeSelection, engine::Behaviour)

void ModeSelection::Reflect(engine::TypeBuilder<ModeSelection>& t) {
  t.Op("FreeMode", &ModeSelection::FreeMode).Op("CareerMode", &ModeSelection::CareerMode);
}

void ModeSelection::OnStart() { flow::CloseLoadingPanel(); }

void ModeSelection::FreeMode() {
  // One constant serves as both stored mode and scene name here; CareerMode stores kCareerModePref
  // but loads kLevelSelection, so the two must not be merged there.
  PlayerPrefsManager::SetModePref(std::string(flowscenes::kFreeMode));
  flow::Unload(flowscenes::kModeSelection);
  flow::Load(flowscenes::kFreeMode);
}

void ModeSelection::CareerMode() {
  PlayerPrefsManager::SetModePref(std::string(flowscenes::kCareerModePref));
  flow::Unload(flowscenes::kModeSelection);
  flow::Load(flowscenes::kLevelSelection);
}

}  // namespace game
